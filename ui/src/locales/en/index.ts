import type { Resources } from '../types';

export const englishResources: Resources = {
  chunkError: { body: 'This panel could not load.', retry: 'Retry' },
  login: { loginButton: 'Login' },
};
