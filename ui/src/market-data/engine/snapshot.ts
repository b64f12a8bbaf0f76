import type { LadderMap, MarketState, RunnerState } from './types';

export type Level = [price: number, size: number];

export interface RunnerSnapshot {
  readonly ltp: number | null;
  readonly tv: number | null;
  /** Offered to back (the stream's `atb`), best (highest) first. */
  readonly atb: Level[];
  /** Offered to lay (the stream's `atl`), best (lowest) first. */
  readonly atl: Level[];
  /** Traded volume by price, lowest first. */
  readonly trd: Level[];
}

export interface MarketSnapshot {
  readonly status: string | null;
  readonly inplay: boolean | null;
  readonly runners: Record<string, RunnerSnapshot>;
}

function levels(state: LadderMap, column: 'lay' | 'back' | 'traded', descending: boolean): Level[] {
  const found: Level[] = [];
  for (const key in state) {
    const size = (state[key] as LadderMap[string])[column];
    if (size > 0) found.push([Number(key), size]);
  }
  return found.sort(descending ? (a, b) => b[0] - a[0] : (a, b) => a[0] - b[0]);
}

export function snapshotRunner(runner: RunnerState): RunnerSnapshot {
  const state = runner.state;
  return {
    ltp: runner.lastPriceTraded ?? null,
    tv: runner.totalMatched ?? null,
    atb: levels(state, 'lay', true),
    atl: levels(state, 'back', false),
    trd: levels(state, 'traded', false),
  };
}

export function snapshotMarket(market: MarketState): MarketSnapshot {
  const runners: Record<string, RunnerSnapshot> = {};
  for (const runner of market.runners) runners[runner.selectionId] = snapshotRunner(runner);
  const live = market.inPlay ?? market.inplay;
  return { status: market.status ?? null, inplay: live === undefined ? null : !!live, runners };
}
