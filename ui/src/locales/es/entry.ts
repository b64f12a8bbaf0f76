import type { Resources } from '../types';

const entry: Resources = {
  bettorInfo: 'Información de protección al apostante',
  tic: 'Términos y condiciones',
  privacy: 'Política de privacidad',
  version: 'Versión',
};

export default entry;
