import { HOOK_OWNED_KEYS, STORAGE_REQUEST_EVENT, STORAGE_UPDATE_EVENT } from './keys';
import type { PageContext } from './pageContext';
import { fromStoredText, toStoredText } from './storedText';

const TAG = '[crossWindowStorage]';

/** Writes locally, tells the other windows and keeps the value in the native store. */
export async function writeStorage(page: PageContext, key: string, value: unknown): Promise<void> {
  if (!key) return;
  if (HOOK_OWNED_KEYS.has(key)) {
    console.warn(`${TAG} refusing to write hook-owned key`, key);
    return;
  }
  const { env } = page;
  const text = toStoredText(value);
  const absent = value === null || value === undefined;
  // A cycle, a BigInt or a function has no JSON form: the old value stays everywhere.
  if (text === null && !absent) {
    console.warn(`${TAG} write failed: the value cannot be stored as JSON`, key);
    return;
  }
  const sent = absent ? null : value;
  try {
    if (text === null) env.local().removeItem(key);
    else env.local().setItem(key, text);
  } catch (error) {
    console.warn(`${TAG} write failed`, key, error);
    return;
  }
  await env
    .emit(STORAGE_UPDATE_EVENT, { key, value: sent, sourceWindow: env.ownLabel() })
    .catch((error: unknown) => console.warn(`${TAG} emit failed`, key, error));
  await env.invoke('app_kv_set', { key, value: sent }).catch((error: unknown) => console.warn(`${TAG} app_kv_set failed`, key, error));
}

export async function removeStorage(page: PageContext, key: string): Promise<void> {
  if (!key) return;
  if (HOOK_OWNED_KEYS.has(key)) {
    console.warn(`${TAG} refusing to remove hook-owned key`, key);
    return;
  }
  const { env } = page;
  try {
    env.local().removeItem(key);
  } catch (error) {
    console.warn(`${TAG} remove failed`, key, error);
  }
  await env
    .emit(STORAGE_UPDATE_EVENT, { key, value: null, sourceWindow: env.ownLabel() })
    .catch((error: unknown) => console.warn(`${TAG} remove emit failed`, key, error));
  await env.invoke('app_kv_remove', { keys: [key] }).catch((error: unknown) => console.warn(`${TAG} app_kv_remove failed`, key, error));
}

/** Drops keys from the native store only; the caller has removed the local entries already. */
export async function removeSharedKvKeys(page: PageContext, keys: readonly string[]): Promise<void> {
  const wanted = [...new Set(keys.filter((key) => key && !HOOK_OWNED_KEYS.has(key)))];
  if (wanted.length === 0) return;
  await page.env
    .invoke('app_kv_remove', { keys: wanted })
    .catch((error: unknown) => console.warn(`${TAG} app_kv_remove failed`, error));
}

// The stored value is taken to have the shape the caller keeps there.
export function readStorage<T>(page: PageContext, key: string, fallback: T): T {
  try {
    const text = page.env.local().getItem(key);
    return text === null ? fallback : (fromStoredText(text) as T);
  } catch {
    return fallback;
  }
}

/** The native store first (copied into local storage when found), else local storage. */
export async function readSharedKv<T>(page: PageContext, key: string, fallback: T): Promise<T> {
  try {
    const value = await page.env.invoke('app_kv_get', { key });
    if (value !== null && value !== undefined) {
      const text = toStoredText(value);
      try {
        if (text !== null) page.env.local().setItem(key, text);
      } catch (error) {
        console.warn(`${TAG} write failed`, key, error);
      }
      return value as T;
    }
  } catch (error) {
    console.warn(`${TAG} app_kv_get failed`, key, error);
  }
  return readStorage(page, key, fallback);
}

export async function hydrateLocalFromSharedKv(page: PageContext, keys: readonly string[]): Promise<void> {
  for (const key of keys) {
    try {
      const value = await page.env.invoke('app_kv_get', { key });
      const text = value === null || value === undefined ? null : toStoredText(value);
      if (text !== null) page.env.local().setItem(key, text);
    } catch (error) {
      console.warn(`${TAG} hydrate failed`, key, error);
    }
  }
}

export async function requestCrossWindowHydration(page: PageContext, keys: readonly string[]): Promise<void> {
  const { env } = page;
  for (const key of keys) {
    if (!key) continue;
    await env
      .emit(STORAGE_REQUEST_EVENT, { key, sourceWindow: env.ownLabel() })
      .catch((error: unknown) => console.warn(`${TAG} hydration request failed`, key, error));
  }
}
