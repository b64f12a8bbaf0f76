import type { Resources } from '../types';

const account: Resources = {
  user: 'User',
  balance: 'Balance',
  exposure: 'Exposure',
  exposureShort: 'Exp.',
  available: 'Available',
  supportLink: 'Support',
};

export default account;
