import type { IncomingUpdate } from './mirrorTrust';
import { updatedAtKey } from './storedText';

export type ChangeOrigin = 'initial' | 'local' | 'external';

export interface HookState<T> {
  readonly value: T;
  readonly hasValue: boolean;
  readonly updatedAt: number;
  /** Only local changes are broadcast; adopted ones are stored and go no further. */
  readonly origin: ChangeOrigin;
}

function storedTime(text: string | null): number {
  const time = Number(text);
  return text !== null && Number.isFinite(time) ? time : 0;
}

export function initialHookState<T>(storage: Storage | null, key: string, fallback: T | (() => T)): HookState<T> {
  let text: string | null = null;
  let time: string | null = null;
  try {
    text = storage?.getItem(key) ?? null;
    time = storage?.getItem(updatedAtKey(key)) ?? null;
  } catch {
    text = null;
  }
  if (text === null) {
    const value = typeof fallback === 'function' ? (fallback as () => T)() : fallback;
    return { value, hasValue: false, updatedAt: storedTime(time), origin: 'initial' };
  }
  let value: T;
  try {
    value = JSON.parse(text) as T;
  } catch {
    value = text as T;
  }
  return { value, hasValue: true, updatedAt: storedTime(time), origin: 'initial' };
}

export function localChange<T>(state: HookState<T>, next: T | ((current: T) => T), now: number): HookState<T> {
  const value = typeof next === 'function' ? (next as (current: T) => T)(state.value) : next;
  if (Object.is(value, state.value)) return state;
  return { value, hasValue: true, updatedAt: now, origin: 'local' };
}

/** Another window's change, unless it is older than what this hook holds (newest wins). */
export function externalChange<T>(state: HookState<T>, update: IncomingUpdate): HookState<T> {
  if (update.updatedAt !== null && update.updatedAt < state.updatedAt) return state;
  return {
    value: update.value as T,
    hasValue: true,
    updatedAt: update.updatedAt ?? state.updatedAt,
    origin: 'external',
  };
}
