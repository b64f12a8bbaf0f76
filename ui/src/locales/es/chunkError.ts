import type { Resources } from '../types';

const chunkError: Resources = {
  body: 'No se ha podido cargar este panel.',
  retry: 'Reintentar',
};

export default chunkError;
