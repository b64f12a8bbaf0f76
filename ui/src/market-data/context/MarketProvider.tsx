import { createContext, useContext, useEffect, useMemo, useRef, useSyncExternalStore, type ReactNode } from 'react';
import { createMarketEngines, type MarketEngines } from '../engine/engines';
import type { EngineSettings, MarketState, RunnerState } from '../engine/types';
import { useActiveMarketsState, useCurrentMarket } from '../active/contexts';
import { equalToDepth, marketBets, marketFigures, marketInfoOf, type MarketBets, type MarketCommission, type MarketFigures } from './marketView';
import { useDisplayedRunners, type DisplayedRunnerIdsByMarket, type DisplayedRunnerIdsUpdate } from './displayedRunners';
import type { StakeOption } from './runnerControls';
import { useMarketControls, type MarketControls } from './useMarketControls';

export type { MarketDefinitions } from './useMarketControls';
export interface SelectedBetStake {
  readonly id: number | string;
  readonly value: number;
}

export interface MarketStaticValue extends MarketControls {
  readonly marketId: string | null;
  readonly displayedRunnerIds: readonly string[];
  readonly displayedRunnerIdsByMarket: DisplayedRunnerIdsByMarket;
  setDisplayedRunnerIdsByMarket(update: DisplayedRunnerIdsUpdate): void;
}

export interface MarketValue extends MarketStaticValue, MarketBets, Partial<MarketFigures> {
  readonly currentMarket: MarketState | null;
  readonly marketInfo: Readonly<Record<string, unknown>> | null;
  readonly marketWithRunnersAsObjs: Readonly<Record<string, RunnerState>>;
  readonly commission: MarketCommission;
}

const NO_BETS = marketBets([]);
const NONE: Readonly<Record<string, never>> = Object.freeze({});
const NO_PRESETS: readonly StakeOption[] = Object.freeze([]);

export const MarketContext = createContext<MarketValue | null>(null);
export const MarketStaticContext = createContext<MarketStaticValue | null>(null);

interface MarketStore {
  subscribe(callback: () => void): () => void;
  getSnapshot(): MarketValue | null;
}
export const MarketStoreContext = createContext<MarketStore | null>(null);

function required<T>(value: T | null, text: string): T {
  if (value === null) throw new Error(text);
  return value;
}
export const useMarket = () => required(useContext(MarketContext), 'useMarket must be used within the MarketProvider');
export const useMarketStatic = () => required(useContext(MarketStaticContext), 'useMarketStatic must be used within the MarketProvider');
export const useMarketStore = () => required(useContext(MarketStoreContext), 'useMarketStore must be used within the MarketProvider');

/** A slice of the market value; the previous slice is kept while `isEqual` says it is the same. */
export function useMarketSelector<T>(selector: (value: MarketValue | null) => T, isEqual: (a: T, b: T) => boolean = Object.is): T {
  const store = useMarketStore();
  const last = useRef<{ value: T } | null>(null);
  return useSyncExternalStore(store.subscribe, () => {
    const next = selector(store.getSnapshot());
    if (last.current && isEqual(last.current.value, next)) return last.current.value;
    last.current = { value: next };
    return next;
  });
}

export interface MarketProviderProps {
  readonly settings: EngineSettings & { readonly marketGlobal?: { readonly maxLaddersOpen?: number } };
  /** The account's discount on commission, when known. */
  readonly discountRate?: number;
  /** The stake presets the runner controls resolve stakes against. */
  readonly betStakeValues?: readonly StakeOption[];
  readonly children: ReactNode;
}

/** The view model of the market a window shows: its runners, the user's bets and position, its controls. */
export function MarketProvider({ settings, discountRate = 0, betStakeValues = NO_PRESETS, children }: MarketProviderProps) {
  // Made when the window first shows a market: a window without one never needs them.
  const engines = useRef<MarketEngines | null>(null);
  const { activeMarkets } = useActiveMarketsState();
  const { currentActiveMarketId } = useCurrentMarket();
  const market = currentActiveMarketId ? (activeMarkets[currentActiveMarketId] ?? null) : null;
  const marketId = market ? String(market.marketId) : null;
  const controls = useMarketControls(marketId, settings as { readonly marketGlobal?: Readonly<Record<string, unknown>> }, betStakeValues);

  const commission = useMemo<MarketCommission>(() => {
    const global = (settings.global ?? {}) as { betCommission?: number; includeExchangeCommission?: boolean };
    return {
      betCommission: typeof global.betCommission === 'number' ? global.betCommission : 0.05,
      discountRate,
      includeExchangeCommission: global.includeExchangeCommission === true,
    };
  }, [settings.global, discountRate]);

  const infoRef = useRef<Readonly<Record<string, unknown>> | null>(null);
  const marketInfo = useMemo(() => {
    if (!market) return null;
    const next = marketInfoOf(market);
    if (infoRef.current && equalToDepth(infoRef.current, next)) return infoRef.current;
    infoRef.current = next;
    return next;
  }, [market]);

  const runners = market?.runners;
  const bets = useMemo(() => (runners ? marketBets(runners) : NO_BETS), [runners]);
  const figures = useMemo(
    () => (market ? marketFigures((engines.current ??= createMarketEngines()), market, settings, commission) : {}),
    [market, settings, commission],
  );
  const marketWithRunnersAsObjs = useMemo(
    () => Object.fromEntries((runners ?? []).map((runner) => [String(runner.selectionId), runner])),
    [runners],
  );
  const maxLadders = Math.max(1, Number(settings.marketGlobal?.maxLaddersOpen ?? 3) || 3);
  const { displayedRunnerIds, displayedRunnerIdsByMarket, setDisplayedRunnerIdsByMarket } = useDisplayedRunners(marketId, runners, maxLadders);

  const staticValue = useMemo<MarketStaticValue>(
    () => ({ marketId, displayedRunnerIds, displayedRunnerIdsByMarket, setDisplayedRunnerIdsByMarket, ...controls }),
    [marketId, displayedRunnerIds, displayedRunnerIdsByMarket, setDisplayedRunnerIdsByMarket, controls],
  );

  const value = useMemo<MarketValue>(
    () => ({ ...staticValue, ...bets, ...figures, currentMarket: market, marketInfo, marketWithRunnersAsObjs: marketWithRunnersAsObjs ?? NONE, commission }),
    [staticValue, bets, figures, market, marketInfo, marketWithRunnersAsObjs, commission],
  );

  const store = useMemo(() => {
    let snapshot: MarketValue | null = null;
    const subscribers = new Set<() => void>();
    return {
      subscribe: (callback: () => void) => {
        subscribers.add(callback);
        return () => void subscribers.delete(callback);
      },
      getSnapshot: () => snapshot,
      publish: (next: MarketValue) => {
        if (next === snapshot) return;
        snapshot = next;
        for (const callback of [...subscribers]) callback();
      },
    };
  }, []);
  useEffect(() => store.publish(value), [store, value]);

  return (
    <MarketStoreContext.Provider value={store}>
      <MarketStaticContext.Provider value={staticValue}>
        <MarketContext.Provider value={value}>{children}</MarketContext.Provider>
      </MarketStaticContext.Provider>
    </MarketStoreContext.Provider>
  );
}
