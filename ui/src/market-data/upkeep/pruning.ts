import type { MarketState, RunnerState } from '../engine/types';

export const PRUNE_EVERY_MS = 10000;
export const PRUNE_AFTER_UPDATES = 100;

type Level = { lay?: number; back?: number; traded?: number };
type VirtualSide = readonly (readonly unknown[])[] | undefined;

const virtualPrices = (runner: RunnerState): Set<string> => {
  const prices = new Set<string>();
  const virtual = runner.virtualBets as { lay?: VirtualSide; back?: VirtualSide } | undefined;
  for (const entry of [...(virtual?.lay ?? []), ...(virtual?.back ?? [])]) prices.add(String(entry[0]));
  return prices;
};

export interface PruneOutcome {
  /** Levels were dropped: the map wants a commit. */
  readonly dropped: boolean;
  /** Runners were changed in place (levels dropped or update counts reset). */
  readonly touched: boolean;
}

/**
 * Drops the price levels with no money of long-updated runners, in place; a ladder is never
 * emptied and a price with a virtual bet stays.
 */
export function pruneMarkets(markets: Readonly<Record<string, MarketState>>): PruneOutcome {
  let changed = false;
  let touched = false;
  for (const id in markets) {
    const runners = (markets[id] as MarketState).runners;
    if (!Array.isArray(runners)) continue;
    for (const runner of runners as RunnerState[]) {
      const counted = runner as RunnerState & { _updateCount?: number };
      if ((counted._updateCount ?? 0) < PRUNE_AFTER_UPDATES) continue;
      touched = true;
      const state = runner.state as Record<string, Level> | undefined;
      if (state) {
        const keep = virtualPrices(runner);
        const kept: Record<string, Level> = {};
        let dropped = false;
        let left = false;
        for (const price in state) {
          const level = state[price] as Level;
          if (keep.has(price) || (level.lay ?? 0) > 0 || (level.back ?? 0) > 0 || (level.traded ?? 0) > 0) {
            kept[price] = level;
            left = true;
          } else dropped = true;
        }
        if (dropped && left) {
          for (const price in state) if (!(price in kept)) delete state[price];
          changed = true;
        }
      }
      (counted as { _updateCount?: number })._updateCount = 0;
    }
  }
  return { dropped: changed, touched };
}
