import { changesOf, marketIdOf, mergeMarketBatch, type MarketMap } from './batch';
import type { MarketEngines } from './engines';
import { snapshotMarket, type MarketSnapshot } from './snapshot';
import type { EngineSettings, MarketState } from './types';

export type Snapshot = Record<string, MarketSnapshot>;

export interface ReplayResult {
  readonly lines: number;
  /** By line count, and "end" after the last line. */
  readonly snapshots: Record<string, Snapshot>;
}

export function snapshotOf(live: MarketMap): Snapshot {
  const snapshot: Snapshot = {};
  for (const id in live) snapshot[id] = snapshotMarket(live[id] as MarketState);
  return snapshot;
}

/**
 * Feeds recorded stream lines one at a time through the market worker's merge, as a window
 * that has every market of the recording open would. A market is opened empty when a line
 * first names it.
 */
export function replayStream(
  engines: MarketEngines,
  lines: Iterable<string>,
  checkpoints: readonly number[] = [],
  settings?: EngineSettings,
): ReplayResult {
  const wanted = new Set(checkpoints);
  const live: Record<string, MarketState> = {};
  const snapshots: Record<string, Snapshot> = {};
  let count = 0;
  for (const line of lines) {
    if (!line.trim()) continue;
    const changes = changesOf(line);
    for (const change of changes) {
      const id = marketIdOf(change);
      if (id !== undefined && !live[id]) live[id] = engines.markets.create({ id }).updated as MarketState;
    }
    const { updated } = mergeMarketBatch(engines.markets, live, [changes], settings);
    for (const id in updated) live[id] = updated[id] as MarketState;
    count++;
    if (wanted.has(count)) snapshots[count] = snapshotOf(live);
  }
  snapshots.end = snapshotOf(live);
  return { lines: count, snapshots };
}
