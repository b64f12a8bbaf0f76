import { changesOf, MarketGroups, marketIdOf, mergeMarketBatch, mergeMarketGroups, workerSettings, type MarketMap } from './batch';
import type { MarketEngines } from './engines';
import { snapshotMarket, type MarketSnapshot } from './snapshot';
import type { Change, EngineSettings, MarketState } from './types';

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
 * Feeds recorded stream lines through the market worker's merge, as a window that has every
 * market of the recording open would: one line per batch unless `linesPerBatch` says more, a
 * batch never running past a checkpoint. A market is opened empty when a line first names it.
 */
export function replayStream(
  engines: MarketEngines,
  lines: Iterable<string>,
  checkpoints: readonly number[] = [],
  settings?: EngineSettings,
  linesPerBatch = 1,
): ReplayResult {
  const wanted = new Set(checkpoints);
  const live: Record<string, MarketState> = {};
  const snapshots: Record<string, Snapshot> = {};
  const effective = workerSettings(settings);
  // Batched, the lines are grouped by market as they are read, as the merge would group them.
  let groups = new MarketGroups();
  let batched = 0;
  const merge = () => {
    const { updated } = mergeMarketGroups(engines.markets, live, groups.byMarket, effective);
    for (const id in updated) live[id] = updated[id] as MarketState;
    groups = new MarketGroups();
    batched = 0;
  };
  let count = 0;
  let opened: string | undefined;
  for (const line of lines) {
    // A line that opens an object is not blank; trimming every line showed in profiles.
    if (line.charCodeAt(0) !== 123 && !line.trim()) continue;
    const changes = changesOf(line);
    count++;
    const checkpoint = wanted.size !== 0 && wanted.has(count);
    if (linesPerBatch === 1) {
      // One line a batch goes as a live window's does, straight to its market.
      for (let i = 0; i < changes.length; i++) {
        const id = marketIdOf(changes[i] as Change);
        // Most lines name the market the line before named: a compare beats a keyed lookup by an id the parse made anew.
        if (id === opened) continue;
        if (id !== undefined && !live[id]) live[id] = engines.markets.create({ id }).updated as MarketState;
        opened = id;
      }
      const { updated } = mergeMarketBatch(engines.markets, live, [changes], settings);
      for (const id in updated) live[id] = updated[id] as MarketState;
    } else {
      for (let i = 0; i < changes.length; i++) {
        const change = changes[i] as Change;
        const id = marketIdOf(change);
        if (id !== undefined && groups.add(id, change) && !live[id]) live[id] = engines.markets.create({ id }).updated as MarketState;
      }
      batched++;
      if (checkpoint || batched >= linesPerBatch) merge();
    }
    if (checkpoint) snapshots[count] = snapshotOf(live);
  }
  if (batched) merge();
  snapshots.end = snapshotOf(live);
  return { lines: count, snapshots };
}
