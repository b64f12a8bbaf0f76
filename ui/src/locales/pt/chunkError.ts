import type { Resources } from '../types';

const chunkError: Resources = {
  body: 'Não foi possível carregar este painel.',
  retry: 'Tentar novamente',
};

export default chunkError;
