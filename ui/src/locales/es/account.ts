import type { Resources } from '../types';

const account: Resources = {
  user: 'Usuario',
  balance: 'Saldo',
  exposure: 'Exposición',
  exposureShort: 'Exp.',
  available: 'Disponible',
  supportLink: 'Soporte',
};

export default account;
