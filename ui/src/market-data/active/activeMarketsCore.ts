import type { BatchItem, BatchResult, MarketMap } from '../engine/batch';
import type { MarketService } from '../engine/marketService';
import type { Change, EngineAction, EngineSettings, MarketState } from '../engine/types';
import { batchText, splitBatch } from '../stream/streamText';
import { routeBatch } from '../stream/lineRouting';
import { stripMarket, withoutMarket } from './pendingItems';
import { probed, streamProbe } from './streamProbe';

export const COMMIT_EVERY_MS = 32;
const PROCESS_AFTER_MS = 16;
const PROCESS_HIDDEN_AFTER_MS = 1000;
const IN_WINDOW_SLICE_MS = 8;
const QUEUE_WARN_ABOVE = 500;

/** What a window does with the stream, by its role and the undock mode. */
export interface StreamRole {
  /** The main window in undock mode ignores every batch. */
  readonly ignoresStream: boolean;
  /** The market a window merges itself (undock mode, market-view window), else null. */
  readonly inWindowMarketId: string | null;
  /** Charts windows hand nothing to a worker. */
  readonly handsToWorker: boolean;
}

export interface CoreTimers {
  setTimeout(callback: () => void, ms: number): unknown;
  clearTimeout(id: unknown): void;
  requestFrame(callback: () => void): void;
  now(): number;
  hidden(): boolean;
  /** Runs the next slice of in-window work in a new task. */
  yieldTask(callback: () => void): void;
}

export interface CoreDeps {
  readonly role: () => StreamRole;
  readonly service: () => MarketService | null;
  readonly settings: () => EngineSettings;
  readonly pushActions: (actions: readonly EngineAction[]) => void;
  readonly timers: CoreTimers;
  /** Called when a market leaves the map, for the worker and the healing state. */
  readonly onRemoved?: (marketId: string) => void;
  /** Every batch's whole lines, before routing: the trigger engine follows the raw changes. */
  readonly onLines?: (lines: readonly string[]) => void;
  /** Markets of the live map were changed in place, which identity does not show. */
  readonly onEditedInPlace?: () => void;
}

export interface CommittedState {
  readonly activeMarkets: MarketMap;
  readonly commitVersion: number;
}

export interface ActiveMarketsCore {
  addStreamUpdate(batch: unknown): void;
  addMarket(market: MarketState): void;
  removeMarket(marketId: string): void;
  replaceMarket(next: MarketState, previous: MarketState): void;
  /** Sets the live map and commits it at once. */
  setLive(map: Record<string, MarketState>): void;
  /** Sets the committed map only (copies from another window). */
  setCommitted(map: MarketMap): void;
  applyWorkerResult(result: BatchResult): void;
  /** Says that markets of the live map were changed in place (pruned). */
  editedInPlace(): void;
  /** Commits now or within the commit interval. */
  requestCommit(): void;
  commitNow(): void;
  takeWorkerItems(): BatchItem[];
  live(): Record<string, MarketState>;
  committed(): CommittedState;
  subscribe(callback: () => void): () => void;
  /** Called when a merge changed the live map, before the commit that shows it to React. */
  subscribeLive(callback: () => void): () => void;
  pendingCount(): number;
  /** Runs the processing step; the scheduler calls it, tests may too. */
  process(): void;
  dispose(): void;
}

function eventPayload(batch: unknown): unknown {
  if (batch !== null && typeof batch === 'object' && !Array.isArray(batch) && 'payload' in batch) {
    return (batch as { payload: unknown }).payload;
  }
  return batch;
}

export function createActiveMarketsCore(deps: CoreDeps): ActiveMarketsCore {
  const { timers } = deps;
  let live: Record<string, MarketState> = {};
  let committed: CommittedState = { activeMarkets: {}, commitVersion: 0 };
  let remainder = '';
  let pending: BatchItem[] = [];
  let workerTasks: BatchItem[][] = [];
  let scheduled = false;
  let running = false;
  let lastInWindowRun = -Infinity;
  let lastCommit = -Infinity;
  let commitTimer: unknown = null;
  let screenMap: Record<string, MarketState> | null = null;
  let screenWaiting = false;
  let disposed = false;
  // Batch counts for the benchmark probe: taken in, handed to the worker, in the applied result.
  let batchesIn = 0;
  let batchesQueued = 0;
  let batchesTaken = 0;
  let batchesApplied = 0;
  const subscribers = new Set<() => void>();
  const liveSubscribers = new Set<() => void>();

  const notify = () => {
    for (const callback of [...subscribers]) callback();
  };
  const notifyLive = () => {
    for (const callback of [...liveSubscribers]) callback();
  };
  const setCommittedState = (next: CommittedState) => {
    committed = next;
    notify();
  };

  const appendPending = (items: readonly BatchItem[]) => {
    for (const item of items) {
      pending.push(item);
      if (pending.length > QUEUE_WARN_ABOVE && pending.length % 100 === 0) {
        console.warn(`[ActiveMarkets] Queue depth high: ${pending.length} items pending`);
      }
    }
  };

  const schedule = () => {
    if (scheduled || running || disposed) return;
    scheduled = true;
    timers.setTimeout(
      () => {
        scheduled = false;
        core.process();
        if (pending.length > 0 && !running) schedule();
      },
      timers.hidden() ? PROCESS_HIDDEN_AFTER_MS : PROCESS_AFTER_MS,
    );
  };

  const showOnScreen = () => {
    screenMap = live;
    if (screenWaiting) return;
    screenWaiting = true;
    const paint = () => {
      screenWaiting = false;
      if (disposed || !screenMap) return;
      const map = screenMap;
      screenMap = null;
      setCommittedState({ activeMarkets: map, commitVersion: committed.commitVersion });
    };
    if (timers.hidden()) paint();
    else timers.requestFrame(paint);
  };

  const runInWindow = (service: MarketService) => {
    if (running || !live[deps.role().inWindowMarketId ?? '']) return;
    const started = timers.now();
    if (started - lastInWindowRun < COMMIT_EVERY_MS) return;
    lastInWindowRun = started;
    running = true;
    const items = pending;
    pending = [];
    let next = 0;
    const slice = () => {
      if (disposed) return;
      const sliceStart = timers.now();
      while (next < items.length && timers.now() - sliceStart < IN_WINDOW_SLICE_MS) {
        const item = items[next++] as BatchItem;
        const changes = (Array.isArray(item) ? item : [item]) as readonly Change[];
        try {
          const { updated, actions } = service.updateMarkets(live, changes, deps.settings());
          live = updated as Record<string, MarketState>;
          if (actions.length) deps.pushActions(actions);
        } catch (error) {
          console.error('Error updating markets in undocked window:', error);
        }
      }
      if (next < items.length) {
        timers.yieldTask(slice);
        return;
      }
      notifyLive();
      showOnScreen();
      running = false;
      if (pending.length > 0) schedule();
    };
    slice();
  };

  const core: ActiveMarketsCore = {
    addStreamUpdate(batch) {
      const role = deps.role();
      if (role.ignoresStream) return;
      probed('batch', () => {
        const text = batchText(eventPayload(batch));
        const split = splitBatch(remainder, text);
        remainder = split.remainder;
        if (split.overflowed) console.warn('[ActiveMarkets] an unfinished stream line grew too large and was dropped');
        if (split.lines.length > 0) deps.onLines?.(split.lines);
        const { items, warnings } = routeBatch(split.wholeText, split.lines, { inWindowMarketId: role.inWindowMarketId });
        for (const code of warnings) console.warn('streamUpdate.errorCode', code);
        batchesIn += 1;
        streamProbe()?.batch(batchesIn, text.length, items.length > 0);
        if (items.length === 0) return;
        appendPending(items);
        schedule();
      });
    },
    addMarket(market) {
      const id = String(market.marketId);
      if (live[id]) return;
      live = { ...live, [id]: market };
      setCommittedState({ activeMarkets: live, commitVersion: committed.commitVersion });
    },
    removeMarket(marketId) {
      const held = live[marketId];
      if (held) stripMarket(held as unknown as Record<string, unknown>);
      const { [marketId]: _removed, ...rest } = live;
      live = rest;
      setCommittedState({ activeMarkets: live, commitVersion: committed.commitVersion });
      pending = withoutMarket(pending, marketId);
      workerTasks = workerTasks.map((task) => withoutMarket(task, marketId)).filter((task) => task.length > 0);
      if (screenMap) {
        const { [marketId]: _gone, ...shown } = screenMap;
        screenMap = shown;
      }
      deps.onRemoved?.(marketId);
    },
    replaceMarket(next, previous) {
      const id = String(next.marketId);
      if (live[id]) return;
      const { [String(previous.marketId)]: _old, ...rest } = live;
      live = { ...rest, [id]: next };
      setCommittedState({ activeMarkets: live, commitVersion: committed.commitVersion });
    },
    setLive(map) {
      live = map;
      core.commitNow();
    },
    setCommitted(map) {
      setCommittedState({ activeMarkets: map, commitVersion: committed.commitVersion });
    },
    applyWorkerResult({ updated, actions }) {
      let merged = false;
      for (const id in updated) {
        if (!live[id]) continue;
        live[id] = mergeNewer(live[id] as MarketState, updated[id] as MarketState);
        merged = true;
      }
      if (actions.length) deps.pushActions(actions);
      batchesApplied = batchesTaken;
      streamProbe()?.applied?.(batchesApplied);
      if (merged) notifyLive();
      core.requestCommit();
    },
    editedInPlace() {
      deps.onEditedInPlace?.();
    },
    requestCommit() {
      const since = timers.now() - lastCommit;
      if (since >= COMMIT_EVERY_MS) {
        core.commitNow();
        return;
      }
      if (commitTimer !== null) return;
      commitTimer = timers.setTimeout(() => {
        commitTimer = null;
        probed('commit', core.commitNow);
      }, COMMIT_EVERY_MS - since);
    },
    commitNow() {
      if (commitTimer !== null) {
        timers.clearTimeout(commitTimer);
        commitTimer = null;
      }
      lastCommit = timers.now();
      setCommittedState({ activeMarkets: { ...live }, commitVersion: committed.commitVersion + 1 });
      streamProbe()?.committed(batchesApplied);
    },
    takeWorkerItems() {
      const items = workerTasks.flat();
      workerTasks = [];
      if (items.length > 0) {
        batchesTaken = batchesQueued;
        streamProbe()?.taken?.(batchesTaken);
      }
      return items;
    },
    live: () => live,
    committed: () => committed,
    subscribe(callback) {
      subscribers.add(callback);
      return () => subscribers.delete(callback);
    },
    subscribeLive(callback) {
      liveSubscribers.add(callback);
      return () => liveSubscribers.delete(callback);
    },
    pendingCount: () => pending.length,
    process() {
      const service = deps.service();
      if (!service || pending.length === 0) return;
      const role = deps.role();
      if (role.inWindowMarketId !== null) {
        runInWindow(service);
        return;
      }
      if (!role.handsToWorker) return;
      workerTasks.push(pending);
      pending = [];
      batchesQueued = batchesIn;
      streamProbe()?.handed?.(batchesQueued);
    },
    dispose() {
      disposed = true;
      if (commitTimer !== null) timers.clearTimeout(commitTimer);
      subscribers.clear();
      liveSubscribers.clear();
    },
  };
  return core;
}

/**
 * A worker result over what the page holds now: the page may have healed names or catalogue
 * fields meanwhile, which a result computed from the older copy lacks; those are kept.
 */
export function mergeNewer(current: MarketState, result: MarketState): MarketState {
  if (current === result) return result;
  const healed: Record<string, unknown> = {};
  let any = false;
  for (const key of ['marketName', 'event', 'eventType', 'marketStartTime', 'competition'] as const) {
    const mine = (current as Record<string, unknown>)[key];
    if (mine !== undefined && (result as Record<string, unknown>)[key] === undefined) {
      healed[key] = mine;
      any = true;
    }
  }
  const namesById = new Map<string, string>();
  for (const runner of current.runners ?? []) if (runner.runnerName) namesById.set(String(runner.selectionId), String(runner.runnerName));
  let runners = result.runners;
  if (namesById.size > 0 && runners?.some((runner) => !runner.runnerName && namesById.has(String(runner.selectionId)))) {
    runners = runners.map((runner) =>
      runner.runnerName || !namesById.has(String(runner.selectionId))
        ? runner
        : { ...runner, runnerName: namesById.get(String(runner.selectionId)) as string },
    );
    any = true;
  }
  return any ? ({ ...result, ...healed, runners } as MarketState) : result;
}
