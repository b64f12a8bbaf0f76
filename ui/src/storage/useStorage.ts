import { useCallback, useEffect, useRef, useState } from 'react';
import { externalChange, initialHookState, localChange, type HookState } from './hookState';
import { STORAGE_REQUEST_EVENT, STORAGE_UPDATE_EVENT } from './keys';
import { broadcastMirrorUpdate, sendMirrorUpdateTo } from './mirrorSend';
import { acceptedUpdate, requestedKey } from './mirrorTrust';
import type { PageContext } from './pageContext';
import { relieveStoragePressure } from './storagePressure';
import { quotaErrorOf, updatedAtKey } from './storedText';

export type StorageSetter<T> = (next: T | ((current: T) => T)) => void;
export type UseStorage = <T>(key: string, fallback: T | (() => T)) => [T, StorageSetter<T>];

function localOf(page: PageContext): Storage | null {
  try {
    return page.env.local();
  } catch {
    return null;
  }
}

function persist(page: PageContext, key: string, state: HookState<unknown>): void {
  const write = () => {
    const storage = page.env.local();
    storage.setItem(key, JSON.stringify(state.value) ?? 'null');
    storage.setItem(updatedAtKey(key), String(state.updatedAt));
  };
  try {
    write();
  } catch (error) {
    if (quotaErrorOf(error)) relieveStoragePressure(page, write, key);
  }
}

function subscribe(page: PageContext, event: string, handler: (payload: unknown, source: string | null) => void) {
  const pending = page.env.listen(event, handler).catch(() => () => undefined);
  return () => void pending.then((stop) => stop());
}

/** A JSON value kept in this window's local storage and in step with the same hook in the other windows. */
export function createUseStorage(page: PageContext): UseStorage {
  return function useStorage<T>(key: string, fallback: T | (() => T)): [T, StorageSetter<T>] {
    const [state, setState] = useState<HookState<T>>(() => initialHookState(localOf(page), key, fallback));
    const current = useRef(state);
    current.current = state;

    useEffect(() => {
      if (state.origin === 'initial') return;
      persist(page, key, state);
      if (state.origin === 'local') {
        const sourceWindow = page.env.ownLabel();
        void broadcastMirrorUpdate(page, key, { key, value: state.value, sourceWindow, updatedAt: state.updatedAt });
      }
    }, [key, state]);

    useEffect(() => {
      const own = page.env.ownLabel();
      const stopUpdates = subscribe(page, STORAGE_UPDATE_EVENT, (payload, source) => {
        const update = acceptedUpdate(payload, source, own, true);
        if (update?.key === key) setState((previous) => externalChange(previous, update));
      });
      const stopRequests = subscribe(page, STORAGE_REQUEST_EVENT, (payload, source) => {
        const held = current.current;
        if (source === null || requestedKey(payload, source, own, true) !== key || !held.hasValue) return;
        void sendMirrorUpdateTo(page, source, key, { key, value: held.value, sourceWindow: own, updatedAt: held.updatedAt });
      });
      void page.env.emit(STORAGE_REQUEST_EVENT, { key, sourceWindow: own }).catch(() => undefined);
      return () => {
        stopUpdates();
        stopRequests();
      };
    }, [key]);

    const set = useCallback<StorageSetter<T>>((next) => setState((previous) => localChange(previous, next, page.env.now())), []);
    return [state.value, set];
  };
}
