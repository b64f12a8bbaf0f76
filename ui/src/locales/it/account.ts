import type { Resources } from '../types';

const account: Resources = {
  user: 'Utente',
  balance: 'Saldo',
  exposure: 'Esposizione',
  exposureShort: 'Esp.',
  available: 'Disponibile',
  supportLink: 'Assistenza',
};

export default account;
