import type { Resources } from '../types';

const account: Resources = {
  user: 'Utilizador',
  balance: 'Saldo',
  exposure: 'Exposição',
  exposureShort: 'Exp.',
  available: 'Disponível',
  supportLink: 'Apoio',
};

export default account;
