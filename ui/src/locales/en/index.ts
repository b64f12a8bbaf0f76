import type { Resources } from '../types';
import { shared } from './shared';
import { chunkError, entry, error, errorScreen, loadingMessages, main, metrics, speed, titleBar } from './shell';

export const englishResources: Resources = {
  errorScreen,
  chunkError,
  login: { loginButton: 'Login' },
  entry,
  main,
  titleBar,
  error,
  shared,
  speed,
  metrics,
  loadingMessages,
};
