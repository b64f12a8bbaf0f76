import { useEffect, useMemo, useRef } from 'react';
import { setCappedEntry, useStorage } from '../../storage';
import { defaultMarketDefinitions } from '../../storage/constants/marketDefaults';
import { compactMarketDefinition, sameJson } from '../../storage/marketDefinitionCompaction';
import {
  marketDefinitionsSeed, resolveMarketControls, resolveMarketDefinitions, resolveSelectedBetStake, resolveStoredBetStake, runnerOverrideKey,
  writeRunnerControl, type ControlChange, type RunnerControls, type StakeOption,
} from './runnerControls';

export type MarketDefinitions = typeof defaultMarketDefinitions & Readonly<Record<string, unknown>>;
type Record_ = Readonly<Record<string, unknown>>;
type ControlSettings = { readonly marketGlobal?: Record_ | null };

/** The stored control maps of every market and the members of the market context that read and write them. */
export interface MarketControls {
  readonly marketDefinitions: MarketDefinitions;
  readonly marketSelectedBetStake: StakeOption | null;
  readonly marketDefinitionsByMarket: Record_;
  readonly marketSelectedBetStakeByMarket: Readonly<Record<string, StakeOption>>;
  setMarketDefinitions(update: Partial<MarketDefinitions> | ((current: MarketDefinitions) => MarketDefinitions)): void;
  setMarketSelectedBetStake(value: StakeOption): void;
  updateMarketTrigger(name: 'stopLoss' | 'tickOffset' | 'fillKill', patch: Record_): void;
  readonly runnerControlOverridesByMarket: Readonly<Record<string, Record_>>;
  readonly lastUsedRunnerControls: Record_;
  /** The effective controls of one runner of this market or of `marketId`. */
  resolveRunnerControls(selectionId: string | number, marketId?: string | null): RunnerControls;
  updateRunnerControl(change: ControlChange): void;
}

/** The same object while its content is the same, so that readers of the context do not redo work. */
function useSameContent<T>(value: T): T {
  const last = useRef(value);
  if (!sameJson(last.current, value)) last.current = value;
  return last.current;
}

export function useMarketControls(marketId: string | null, settings: ControlSettings, betStakeValues: readonly StakeOption[]): MarketControls {
  const [definitionsByMarket, setDefinitionsByMarket] = useStorage<Record_>('marketDefinitionsByMarket', {});
  const [stakeByMarket, setStakeByMarket] = useStorage<Readonly<Record<string, StakeOption>>>('marketSelectedBetStakeByMarket', {});
  const [overridesByRunner, setOverridesByRunner] = useStorage<Readonly<Record<string, Record_>>>('runnerControlOverridesByMarket', {});
  const [lastUsed, setLastUsed] = useStorage<Record_>('lastUsedRunnerControls', {});

  const definitionsOf = useMemo(
    () => (ofMarket: string | null | undefined): MarketDefinitions =>
      ({
        ...resolveMarketDefinitions({ storedDefinitions: ofMarket ? (definitionsByMarket[ofMarket] as Record_) : null, lastUsedRunnerControls: lastUsed, settings, defaults: defaultMarketDefinitions as unknown as Record_ }),
        betStakeValues,
      }) as unknown as MarketDefinitions,
    [definitionsByMarket, lastUsed, settings, betStakeValues],
  );
  const stakeOf = useMemo(
    () => (ofMarket: string | null | undefined) =>
      ofMarket ? resolveStoredBetStake({ storedSelectedBetStake: stakeByMarket[ofMarket], lastUsedRunnerControls: lastUsed, betStakeValues }) : null,
    [stakeByMarket, lastUsed, betStakeValues],
  );
  const marketDefinitions = useSameContent(definitionsOf(marketId));
  const marketSelectedBetStake = useSameContent(stakeOf(marketId));

  // A market opened for the first time keeps what it resolved to, so later reads do not follow the last used controls.
  useEffect(() => {
    if (!marketId) return;
    setDefinitionsByMarket((map) => {
      const seed = marketDefinitionsSeed(map[marketId], marketDefinitions);
      return seed ? setCappedEntry(map, marketId, seed) : map;
    });
    if (marketSelectedBetStake) setStakeByMarket((map) => (map[marketId] ? map : setCappedEntry(map, marketId, marketSelectedBetStake)));
  }, [marketId, marketDefinitions, marketSelectedBetStake, setDefinitionsByMarket, setStakeByMarket]);

  return useMemo<MarketControls>(() => {
    const writeDefinitions = (ofMarket: string, current: MarketDefinitions, next: MarketDefinitions) => {
      if (sameJson(next, current)) return;
      setDefinitionsByMarket((map) => setCappedEntry(map, ofMarket, compactMarketDefinition(next), sameJson));
    };
    const marketGlobal = settings.marketGlobal ?? null;
    return {
      marketDefinitions,
      marketSelectedBetStake,
      marketDefinitionsByMarket: definitionsByMarket,
      marketSelectedBetStakeByMarket: stakeByMarket,
      setMarketDefinitions: (update) => {
        if (!marketId) return;
        writeDefinitions(marketId, marketDefinitions, typeof update === 'function' ? update(marketDefinitions) : ({ ...marketDefinitions, ...update } as MarketDefinitions));
      },
      setMarketSelectedBetStake: (value) => {
        const stake = resolveSelectedBetStake(value, betStakeValues, marketSelectedBetStake);
        if (marketId && stake) setStakeByMarket((map) => setCappedEntry(map, marketId, stake, sameJson));
      },
      updateMarketTrigger: (name, patch) => {
        if (!marketId) return;
        const trigger = { ...defaultMarketDefinitions[name], ...(marketDefinitions[name] as object), ...patch };
        writeDefinitions(marketId, marketDefinitions, { ...marketDefinitions, [name]: trigger } as MarketDefinitions);
      },
      runnerControlOverridesByMarket: overridesByRunner,
      lastUsedRunnerControls: lastUsed,
      resolveRunnerControls: (selectionId, ofMarket = marketId) =>
        resolveMarketControls({
          marketDefinitions: ofMarket === marketId ? marketDefinitions : definitionsOf(ofMarket),
          marketSelectedBetStake: ofMarket === marketId ? marketSelectedBetStake : stakeOf(ofMarket),
          runnerOverrides: overridesByRunner[runnerOverrideKey(ofMarket, selectionId)] ?? null,
          settings, betStakeValues,
        }),
      updateRunnerControl: (change) => {
        const ofMarket = change.marketId ?? marketId;
        if (!ofMarket) return;
        const current = ofMarket === marketId ? marketDefinitions : definitionsOf(ofMarket);
        const stake = ofMarket === marketId ? marketSelectedBetStake : stakeOf(ofMarket);
        // The stake writes resolve against the market's effective stake, not a stored one whose preset is gone.
        const stored = { definitionsByMarket, stakeByMarket: stake ? { ...stakeByMarket, [ofMarket]: stake } : stakeByMarket, overridesByRunner, lastUsed };
        const next = writeRunnerControl(stored, { ...change, marketId: ofMarket }, { marketGlobal, betStakeValues, marketDefinitions: current });
        if (next.lastUsed !== lastUsed) setLastUsed(next.lastUsed);
        if (next.overridesByRunner !== overridesByRunner) setOverridesByRunner(next.overridesByRunner);
        const nextStake = next.stakeByMarket[ofMarket];
        if (next.stakeByMarket !== stored.stakeByMarket && nextStake) setStakeByMarket((map) => setCappedEntry(map, ofMarket, nextStake, sameJson));
        if (next.definitionsByMarket !== definitionsByMarket) {
          writeDefinitions(ofMarket, current, { ...current, [change.control]: (next.definitionsByMarket[ofMarket] as Record_)[change.control] } as MarketDefinitions);
        }
      },
    };
  }, [
    marketId, marketDefinitions, marketSelectedBetStake, definitionsByMarket, stakeByMarket, overridesByRunner, lastUsed, settings, betStakeValues,
    definitionsOf, stakeOf, setDefinitionsByMarket, setStakeByMarket, setOverridesByRunner, setLastUsed,
  ]);
}
