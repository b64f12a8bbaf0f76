import { useSyncExternalStore } from 'react';

export interface HoverPnl {
  readonly hoverSource: string | null;
  readonly pnls: Readonly<Record<string, number>> | null;
}

export interface HoverStore<T> {
  getSnapshot(): T;
  subscribe(listener: () => void): () => void;
  set(next: T | ((current: T) => T)): void;
}

const EMPTY: HoverPnl = Object.freeze({ hoverSource: null, pnls: null });

export function createHoverStore<T = HoverPnl>(initial: T = EMPTY as T): HoverStore<T> {
  let value = initial;
  const listeners = new Set<() => void>();
  return {
    getSnapshot: () => value,
    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    set(next) {
      const resolved = typeof next === 'function' ? (next as (current: T) => T)(value) : next;
      if (Object.is(resolved, value)) return;
      value = resolved;
      for (const listener of [...listeners]) listener();
    },
  };
}

export const defaultHoverStore = createHoverStore();

/** The hovered what-if amount of one runner; redraws only when that amount changes. */
export function useHoverPnl(store: HoverStore<HoverPnl> | null | undefined, selectionId: string): number | null {
  const source = store ?? defaultHoverStore;
  return useSyncExternalStore(source.subscribe, () => source.getSnapshot().pnls?.[selectionId] ?? null);
}
