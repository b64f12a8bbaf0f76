import type { Resources } from '../types';

const entry: Resources = {
  bettorInfo: 'Informação de proteção ao apostador',
  tic: 'Termos e Condições',
  privacy: 'Política de Privacidade',
  version: 'Versão',
};

export default entry;
