import type { Resources } from '../types';

const entry: Resources = {
  bettorInfo: 'Informazioni sulla tutela dello scommettitore',
  tic: 'Termini e condizioni',
  privacy: 'Informativa sulla privacy',
  version: 'Versione',
};

export default entry;
