import { createContext, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { useCore } from '../../session';
import { useUserSettings } from '../../storage';
import { useMarketRequests } from '../requests/useMarketRequests';
import { pollClearedOrders } from './clearedOrdersPoll';
import {
  CLEARED_CACHE_MARKETS, computeSettlement, type ClearedOrder, type MarketSettlement, type RunnerSettlement,
  type SettlementMarket,
} from './settlement';

export interface MarketSettlementValue {
  readonly marketSettlement: MarketSettlement | null;
  readonly isMarketSettled: boolean;
  readonly getRunnerSettlement: (selectionId: number | string) => RunnerSettlement | null;
}

const outside: MarketSettlementValue = { marketSettlement: null, isMarketSettled: false, getRunnerSettlement: () => null };
const MarketSettlementContext = createContext<MarketSettlementValue>(outside);

type Cache = ReadonlyMap<string, readonly ClearedOrder[]>;
const cached = (cache: Cache, marketId: string, orders: readonly ClearedOrder[]): Cache => {
  const next = new Map(cache);
  next.delete(marketId);
  next.set(marketId, orders);
  while (next.size > CLEARED_CACHE_MARKETS) next.delete(next.keys().next().value as string);
  return next;
};

/** The settlement of the window's current market once it closed; `market` is that market's runners and statuses. */
export function MarketSettlementProvider({ market, children }: { market?: SettlementMarket | null; children: ReactNode }) {
  const requests = useMarketRequests();
  const { accountDetails } = useCore();
  const { settings } = useUserSettings();
  const [cache, setCache] = useState<Cache>(() => new Map());
  const marketId = market?.marketId;
  const closed = market?.status === 'CLOSED';
  const have = marketId !== undefined && cache.has(marketId);

  useEffect(() => {
    if (!closed || !marketId || !requests || have) return undefined;
    return pollClearedOrders({
      getClearedOrders: () => requests.getClearedOrders({ marketId }),
      onFound: (orders) => setCache((current) => cached(current, marketId, orders as ClearedOrder[])),
      setTimer: (run, ms) => setTimeout(run, ms),
      clearTimer: (id) => clearTimeout(id as ReturnType<typeof setTimeout>),
    });
  }, [closed, marketId, requests, have]);

  const commission = settings.global.includeExchangeCommission ? Number(settings.global.betCommission) || 0 : 0;
  const discountRate = accountDetails?.discountRate;
  const value = useMemo<MarketSettlementValue>(() => {
    if (!market || !closed) return outside;
    const settlement = computeSettlement(market, cache.get(market.marketId) ?? null, { commission, discountRate });
    return {
      marketSettlement: settlement,
      isMarketSettled: !settlement.pending,
      getRunnerSettlement: (selectionId) => settlement.bySelection[String(selectionId)] ?? null,
    };
  }, [market, closed, cache, commission, discountRate]);
  return <MarketSettlementContext.Provider value={value}>{children}</MarketSettlementContext.Provider>;
}

export const useMarketSettlement = (): MarketSettlementValue => useContext(MarketSettlementContext);
