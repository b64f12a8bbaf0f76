import type { StorageEnv } from './storageEnv';

/** One window's storage layer: its environment and the few flags a page keeps. */
export interface PageContext {
  readonly env: StorageEnv;
  mirrorInstalled: boolean;
  reliefRunning: boolean;
  storageFullShown: boolean;
}

export const createPageContext = (env: StorageEnv): PageContext => ({
  env,
  mirrorInstalled: false,
  reliefRunning: false,
  storageFullShown: false,
});
