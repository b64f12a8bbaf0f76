import { useEffect, useRef, useState } from 'react';
import { useActiveMarketIds, useActiveMarketsDispatch, useActiveMarketsStore, useCurrentMarket, type MarketState } from '../market-data';
import type { LiveMarket, OpenMarkets } from './openMarkets';

interface LiveLists {
  readonly ids: readonly string[];
  readonly setIds: (update: (ids: readonly string[]) => readonly string[]) => void;
  readonly live: () => Readonly<Record<string, unknown>>;
  readonly add: (market: MarketState) => void;
  readonly remove: (id: string) => void;
  readonly replace: (next: MarketState, previous: MarketState) => void;
  readonly current: string | null;
  readonly setCurrent: (id: string | null) => void;
}

/**
 * The window's open markets over its live-market lists: the open ids, the live states and the
 * current market are the market data's own, so a market opened here is the one the views show.
 * Reads see a change at once, before the lists' next render.
 */
export function createLiveOpenMarkets(lists: () => LiveLists): OpenMarkets & { refresh(): void } {
  let ids = lists().ids;
  let current = lists().current;
  const listeners = new Set<() => void>();
  const changed = () => {
    for (const listener of [...listeners]) listener();
  };
  const liveMarket = (id: string) => lists().live()[id] as LiveMarket | undefined;
  return {
    ids: () => ids,
    setIds(update) {
      const next = update(ids);
      if (next === ids) return;
      ids = next;
      lists().setIds(() => next);
      changed();
    },
    market: liveMarket,
    markets: () => ids.map(liveMarket).filter((market): market is LiveMarket => market !== undefined),
    setMarket(_id, market) {
      lists().add(market as unknown as MarketState);
      changed();
    },
    removeMarket(id) {
      if (!liveMarket(id)) return;
      lists().remove(id);
      changed();
    },
    replaceMarket(oldId, _newId, market) {
      const previous = liveMarket(oldId);
      if (previous) lists().replace(market as unknown as MarketState, previous as unknown as MarketState);
      else lists().add(market as unknown as MarketState);
      changed();
    },
    current: () => current,
    setCurrent(id) {
      if (id === current) return;
      current = id;
      lists().setCurrent(id);
      changed();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    /** Takes up changes the lists made themselves (a market view's close, a login's end). */
    refresh() {
      const now = lists();
      if (now.ids === ids && now.current === current) return;
      ids = now.ids;
      current = now.current;
      changed();
    },
  };
}

/** The open markets of the main window, kept in its market data. */
export function useLiveOpenMarkets(): OpenMarkets {
  const { activeMarketIds, setActiveMarketIds } = useActiveMarketIds();
  const { currentActiveMarketId, setCurrentActiveMarketId } = useCurrentMarket();
  const dispatch = useActiveMarketsDispatch();
  const store = useActiveMarketsStore();
  const lists = useRef<LiveLists | null>(null);
  lists.current = {
    ids: activeMarketIds,
    setIds: setActiveMarketIds,
    live: () => store.getLiveSnapshot(),
    add: dispatch.addMarketFn,
    remove: dispatch.removeMarketFn,
    replace: dispatch.replaceMarketFn,
    current: currentActiveMarketId,
    setCurrent: setCurrentActiveMarketId,
  };
  const [open] = useState(() => createLiveOpenMarkets(() => lists.current as LiveLists));
  useEffect(() => open.refresh(), [open, activeMarketIds, currentActiveMarketId]);
  return open;
}
