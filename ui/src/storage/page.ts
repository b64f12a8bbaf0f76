import { browserEnv } from './browserEnv';
import { createStoragePage } from './storagePage';

/** This window's storage functions. */
export const storagePage = createStoragePage(browserEnv);

export const {
  writeStorage, removeStorage, removeSharedKvKeys, readStorage, readSharedKv, hydrateLocalFromSharedKv,
  requestCrossWindowHydration, installCrossWindowStorageMirror, broadcastMirrorUpdate, sendMirrorUpdateTo,
  relieveStoragePressure, compactPerMarketStorage, useStorage,
} = storagePage;
