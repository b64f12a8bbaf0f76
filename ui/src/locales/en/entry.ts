import type { Resources } from '../types';

const entry: Resources = {
  bettorInfo: 'Bettor protection information',
  tic: 'Terms and Conditions',
  privacy: 'Privacy Policy',
  version: 'Version',
};

export default entry;
