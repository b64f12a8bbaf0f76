import type { Resources } from '../types';

const chunkError: Resources = {
  body: 'This panel could not load.',
  retry: 'Retry',
};

export default chunkError;
