import { installCrossWindowStorageMirror } from './mirror';
import { broadcastMirrorUpdate, sendMirrorUpdateTo, type MirrorPayload } from './mirrorSend';
import { createPageContext } from './pageContext';
import { compactPerMarketStorage } from './perVersionCompaction';
import {
  hydrateLocalFromSharedKv, readSharedKv, readStorage, removeSharedKvKeys, removeStorage, requestCrossWindowHydration,
  writeStorage,
} from './sharedStorage';
import type { StorageEnv } from './storageEnv';
import { relieveStoragePressure } from './storagePressure';
import { createUseStorage } from './useStorage';

/** One window's storage functions over its environment. */
export function createStoragePage(env: StorageEnv) {
  const page = createPageContext(env);
  return {
    writeStorage: (key: string, value: unknown) => writeStorage(page, key, value),
    removeStorage: (key: string) => removeStorage(page, key),
    removeSharedKvKeys: (keys: readonly string[]) => removeSharedKvKeys(page, keys),
    readStorage: <T>(key: string, fallback: T) => readStorage(page, key, fallback),
    readSharedKv: <T>(key: string, fallback: T) => readSharedKv(page, key, fallback),
    hydrateLocalFromSharedKv: (keys: readonly string[]) => hydrateLocalFromSharedKv(page, keys),
    requestCrossWindowHydration: (keys: readonly string[]) => requestCrossWindowHydration(page, keys),
    installCrossWindowStorageMirror: () => installCrossWindowStorageMirror(page),
    broadcastMirrorUpdate: (key: string, payload: MirrorPayload) => broadcastMirrorUpdate(page, key, payload),
    sendMirrorUpdateTo: (label: string, key: string, payload: MirrorPayload) => sendMirrorUpdateTo(page, label, key, payload),
    relieveStoragePressure: (retry: () => void, reason: string) => relieveStoragePressure(page, retry, reason),
    compactPerMarketStorage: (appVersion: string | null, force = false) => compactPerMarketStorage(page, appVersion, force),
    useStorage: createUseStorage(page),
  };
}

export type StoragePage = ReturnType<typeof createStoragePage>;
