import type { Resources } from '../types';

const chunkError: Resources = {
  body: 'Impossibile caricare questo pannello.',
  retry: 'Riprova',
};

export default chunkError;
