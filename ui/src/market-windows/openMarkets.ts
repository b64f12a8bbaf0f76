// The open markets of a window, as the market windows change them. The live-market providers
// own the real lists; they hand them over through this interface.
import type { WindowMarket } from './marketShape';

export type LiveMarket = WindowMarket & { readonly [field: string]: unknown };

export interface OpenMarkets {
  ids(): readonly string[];
  setIds(update: (ids: readonly string[]) => readonly string[]): void;
  market(id: string): LiveMarket | undefined;
  markets(): readonly LiveMarket[];
  setMarket(id: string, market: LiveMarket): void;
  removeMarket(id: string): void;
  /** Puts the new market in the old one's place among the live states. */
  replaceMarket(oldId: string, newId: string, market: LiveMarket): void;
  current(): string | null;
  setCurrent(id: string | null): void;
  /** Hears every change of the list or the current market. */
  subscribe(listener: () => void): () => void;
}

type Listener = () => void;

/** A plain in-page store of open markets, for windows whose live-market providers do not supply one. */
export function createOpenMarkets(): OpenMarkets {
  let ids: readonly string[] = [];
  let live = new Map<string, LiveMarket>();
  let current: string | null = null;
  const listeners = new Set<Listener>();
  const changed = () => {
    for (const listener of [...listeners]) listener();
  };
  return {
    ids: () => ids,
    setIds(update) {
      const next = update(ids);
      if (next !== ids) {
        ids = next;
        changed();
      }
    },
    market: (id) => live.get(id),
    markets: () => [...live.values()],
    setMarket(id, market) {
      live = new Map(live).set(id, market);
      changed();
    },
    removeMarket(id) {
      if (!live.has(id)) return;
      live = new Map(live);
      live.delete(id);
      changed();
    },
    replaceMarket(oldId, newId, market) {
      live = new Map([...live].map(([id, state]) => (id === oldId ? [newId, market] : [id, state])));
      if (!live.has(newId)) live.set(newId, market);
      changed();
    },
    current: () => current,
    setCurrent(id) {
      if (id === current) return;
      current = id;
      changed();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}
