import { useEffect } from 'react';
import { useActiveMarketsStore, type MarketState } from '../../market-data';
import type { RunnerLevels } from './pendingBetEngine';
import { setTriggerBookSource } from './page';

/** A runner's merged ladder as the engine's levels: `lay` is what is offered to back, `back` to lay. */
export function levelsOfRunner(market: MarketState | undefined, selectionId: number): RunnerLevels | null {
  const runner = market?.runners?.find((entry) => Number(entry.selectionId) === selectionId);
  if (!runner?.state) return null;
  const atb: [number, number][] = [];
  const atl: [number, number][] = [];
  for (const [price, level] of Object.entries(runner.state)) {
    if (level.lay > 0) atb.push([Number(price), level.lay]);
    if (level.back > 0) atl.push([Number(price), level.back]);
  }
  return { atb, atl };
}

/** Lets the trigger engine read this window's live market map; renders nothing. */
export function TriggerBookSource() {
  const store = useActiveMarketsStore();
  useEffect(() => {
    setTriggerBookSource((marketId, selectionId) => levelsOfRunner(store.getLiveSnapshot()[marketId] as MarketState | undefined, selectionId));
    return () => setTriggerBookSource(null);
  }, [store]);
  return null;
}
