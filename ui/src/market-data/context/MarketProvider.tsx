import { createContext, useContext, useEffect, useMemo, useRef, useSyncExternalStore, type ReactNode } from 'react';
import { defaultMarketDefinitions, setCappedEntry, useStorage } from '../../storage';
import { compactMarketDefinition, sameJson } from '../../storage/marketDefinitionCompaction';
import { createMarketEngines, type MarketEngines } from '../engine/engines';
import type { EngineSettings, MarketState, RunnerState } from '../engine/types';
import { useActiveMarketsState, useCurrentMarket } from '../active/contexts';
import { equalToDepth, marketBets, marketFigures, marketInfoOf, type MarketBets, type MarketCommission, type MarketFigures } from './marketView';
import { useDisplayedRunners, type DisplayedRunnerIdsByMarket, type DisplayedRunnerIdsUpdate } from './displayedRunners';
import { resolveMarketControls, runnerOverrideKey, writeRunnerControl, type ControlChange, type RunnerControls, type StakeOption } from './runnerControls';

export type MarketDefinitions = typeof defaultMarketDefinitions & Readonly<Record<string, unknown>>;
export interface SelectedBetStake {
  readonly id: number | string;
  readonly value: number;
}

export interface MarketStaticValue {
  readonly marketId: string | null;
  readonly marketDefinitions: MarketDefinitions;
  readonly marketSelectedBetStake: SelectedBetStake | null;
  readonly marketDefinitionsByMarket: Readonly<Record<string, unknown>>;
  readonly marketSelectedBetStakeByMarket: Readonly<Record<string, SelectedBetStake>>;
  readonly displayedRunnerIds: readonly string[];
  readonly displayedRunnerIdsByMarket: DisplayedRunnerIdsByMarket;
  setDisplayedRunnerIdsByMarket(update: DisplayedRunnerIdsUpdate): void;
  setMarketDefinitions(update: Partial<MarketDefinitions> | ((current: MarketDefinitions) => MarketDefinitions)): void;
  setMarketSelectedBetStake(value: SelectedBetStake): void;
  updateMarketTrigger(name: 'stopLoss' | 'tickOffset' | 'fillKill', patch: Readonly<Record<string, unknown>>): void;
  readonly runnerControlOverridesByMarket: Readonly<Record<string, Readonly<Record<string, unknown>>>>;
  readonly lastUsedRunnerControls: Readonly<Record<string, unknown>>;
  /** The effective controls of one runner of this market or of `marketId`. */
  resolveRunnerControls(selectionId: string | number, marketId?: string | null): RunnerControls;
  updateRunnerControl(change: ControlChange): void;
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

const definitionsOf = (byMarket: Readonly<Record<string, unknown>>, marketId: string | null | undefined): MarketDefinitions => {
  const stored = marketId ? byMarket[marketId] : undefined;
  return { ...defaultMarketDefinitions, ...(stored && typeof stored === 'object' ? stored : {}) } as MarketDefinitions;
};

/** The view model of the market a window shows: its runners, the user's bets and position, its controls. */
export function MarketProvider({ settings, discountRate = 0, betStakeValues = NO_PRESETS, children }: MarketProviderProps) {
  const engines = useMemo<MarketEngines>(() => createMarketEngines(), []);
  const { activeMarkets } = useActiveMarketsState();
  const { currentActiveMarketId } = useCurrentMarket();
  const market = currentActiveMarketId ? (activeMarkets[currentActiveMarketId] ?? null) : null;
  const marketId = market ? String(market.marketId) : null;
  const [definitionsByMarket, setDefinitionsByMarket] = useStorage<Readonly<Record<string, unknown>>>('marketDefinitionsByMarket', {});
  const [stakeByMarket, setStakeByMarket] = useStorage<Readonly<Record<string, SelectedBetStake>>>('marketSelectedBetStakeByMarket', {});
  const [overridesByRunner, setOverridesByRunner] = useStorage<Readonly<Record<string, Readonly<Record<string, unknown>>>>>('runnerControlOverridesByMarket', {});
  const [lastUsed, setLastUsed] = useStorage<Readonly<Record<string, unknown>>>('lastUsedRunnerControls', {});

  const commission = useMemo<MarketCommission>(() => {
    const global = (settings.global ?? {}) as { betCommission?: number; includeExchangeCommission?: boolean };
    return {
      betCommission: typeof global.betCommission === 'number' ? global.betCommission : 0.05,
      discountRate,
      includeExchangeCommission: global.includeExchangeCommission === true,
    };
  }, [settings.global, discountRate]);

  const stored = marketId ? definitionsByMarket[marketId] : undefined;
  const marketDefinitions = useMemo<MarketDefinitions>(
    () => ({ ...defaultMarketDefinitions, ...(stored && typeof stored === 'object' ? stored : {}) }) as MarketDefinitions,
    [stored],
  );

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
  const figures = useMemo(() => (market ? marketFigures(engines, market, settings, commission) : {}), [engines, market, settings, commission]);
  const marketWithRunnersAsObjs = useMemo(
    () => Object.fromEntries((runners ?? []).map((runner) => [String(runner.selectionId), runner])),
    [runners],
  );
  const maxLadders = Math.max(1, Number(settings.marketGlobal?.maxLaddersOpen ?? 3) || 3);
  const { displayedRunnerIds, displayedRunnerIdsByMarket, setDisplayedRunnerIdsByMarket } = useDisplayedRunners(marketId, runners, maxLadders);

  const staticValue = useMemo<MarketStaticValue>(() => {
    const writeDefinitions = (next: MarketDefinitions) => {
      if (!marketId || sameJson(next, marketDefinitions)) return;
      setDefinitionsByMarket((map) => setCappedEntry(map, marketId, compactMarketDefinition(next)));
    };
    return {
      marketId,
      marketDefinitions,
      marketSelectedBetStake: marketId ? (stakeByMarket[marketId] ?? null) : null,
      marketDefinitionsByMarket: definitionsByMarket,
      marketSelectedBetStakeByMarket: stakeByMarket,
      displayedRunnerIds,
      displayedRunnerIdsByMarket,
      setDisplayedRunnerIdsByMarket,
      setMarketDefinitions: (update) =>
        writeDefinitions(typeof update === 'function' ? update(marketDefinitions) : ({ ...marketDefinitions, ...update } as MarketDefinitions)),
      setMarketSelectedBetStake: (value) => {
        if (marketId) setStakeByMarket((map) => setCappedEntry(map, marketId, value, sameJson));
      },
      updateMarketTrigger: (name, patch) => {
        const trigger = { ...defaultMarketDefinitions[name], ...(marketDefinitions[name] as object), ...patch };
        writeDefinitions({ ...marketDefinitions, [name]: trigger } as MarketDefinitions);
      },
      runnerControlOverridesByMarket: overridesByRunner,
      lastUsedRunnerControls: lastUsed,
      resolveRunnerControls: (selectionId, ofMarket = marketId) =>
        resolveMarketControls({
          marketDefinitions: ofMarket === marketId ? marketDefinitions : definitionsOf(definitionsByMarket, ofMarket),
          marketSelectedBetStake: ofMarket ? (stakeByMarket[ofMarket] ?? null) : null,
          runnerOverrides: overridesByRunner[runnerOverrideKey(ofMarket, selectionId)] ?? null,
          settings, betStakeValues,
        }),
      updateRunnerControl: (change) => {
        const ofMarket = change.marketId ?? marketId;
        if (!ofMarket) return;
        const stored = { definitionsByMarket, stakeByMarket, overridesByRunner, lastUsed };
        const current = ofMarket === marketId ? marketDefinitions : definitionsOf(definitionsByMarket, ofMarket);
        const next = writeRunnerControl(stored, { ...change, marketId: ofMarket }, { marketGlobal: settings.marketGlobal as Readonly<Record<string, unknown>>, betStakeValues, marketDefinitions: current });
        if (next.lastUsed !== lastUsed) setLastUsed(next.lastUsed);
        if (next.overridesByRunner !== overridesByRunner) setOverridesByRunner(next.overridesByRunner);
        const stake = next.stakeByMarket[ofMarket];
        if (next.stakeByMarket !== stakeByMarket && stake) setStakeByMarket((map) => setCappedEntry(map, ofMarket, stake, sameJson));
        if (next.definitionsByMarket !== definitionsByMarket) {
          const written = { ...current, [change.control]: (next.definitionsByMarket[ofMarket] as Readonly<Record<string, unknown>>)[change.control] } as MarketDefinitions;
          setDefinitionsByMarket((map) => setCappedEntry(map, ofMarket, compactMarketDefinition(written)));
        }
      },
    };
  }, [
    marketId, marketDefinitions, stakeByMarket, definitionsByMarket, displayedRunnerIds, displayedRunnerIdsByMarket, setDefinitionsByMarket, setStakeByMarket, overridesByRunner,
    setOverridesByRunner, lastUsed, setLastUsed, settings, betStakeValues,
  ]);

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
