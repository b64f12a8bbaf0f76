import { createLadderKit, NO_VIRTUAL_BETS, type Ladder, type PriceSize } from './ladder';
import { currencyRate, roundWithZero } from './numbers';
import {
  buildActiveOrders,
  earliestMatched,
  mergeStreamOrders,
  NO_ORDERS,
  toBet,
  toMatchedEntry,
  withPending,
  type MergedOrders,
} from './orders';
import { applyPendingInstructions, TRIGGER_SUSPENDED } from './pending';
import { withQueuePositions } from './queue';
import { createSummaryKit } from './summary';
import type { Ticks } from './ticks';
import type {
  ActiveOrders,
  Bet,
  Change,
  EngineAction,
  EngineSettings,
  Grid,
  HistoryEntry,
  LadderMap,
  PriceSummary,
  RunnerState,
  VirtualBets,
  VirtualLevel,
  Watcher,
} from './types';

export const HISTORY_LIMIT = 50;

/** Keys of a runner change that are merged by rule, never copied onto the runner. */
export const RUNNER_CHANGE_KEYS: ReadonlySet<string> = new Set([
  'img', 'fullImage', 'bdatl', 'bdatb', 'atb', 'atl', 'trd', 'ltp', 'tv', 'uo', 'mb', 'ml',
  'spn', 'spf', 'spl', 'spb', 'ex', 'orders', 'rc', 'orc', '_internal_bets', '_action', '_pending_bets',
]);

/** Runner keys the engine computes; a runner that crossed a message boundary is read back without them. */
const COMPUTED_KEYS: ReadonlySet<string> = new Set([
  'state', 'virtualBets', 'fullState', 'highest', 'secondHighest', 'lowest', 'secondLowest', 'sum', 'tallest',
  'wom', 'womTotal', 'grid', 'lastTradedHistory', 'lastPriceTraded', 'totalMatched', 'activeOrders', '_firstMatchedBet',
]);

const IDENTITY_KEYS: ReadonlySet<string> = new Set(['id', 'selectionId', 'marketId']);

// Most telling key first: the tests stop at the first key present.
const STREAM_KEYS = ['id', 'atb', 'atl', 'trd', 'ltp', 'tv', 'bdatb', 'bdatl', 'uo', 'mb', 'ml', 'spn', 'spf', 'spl', 'spb', 'fullImage', 'img'];
const REST_KEYS = ['selectionId', 'ex', 'orders', 'lastPriceTraded', 'totalMatched'];
const ORDER_KEYS = ['uo', 'mb', 'ml', 'fullImage'];
const LADDER_KEYS = ['atb', 'atl', 'trd', 'bdatb', 'bdatl', 'img'];

const hasAny = (change: Change, keys: readonly string[]) => {
  for (const key of keys) if (change[key] !== undefined) return true;
  return false;
};

export const isStreamRunnerChange = (change: Change) => change._pending_bets === undefined && hasAny(change, STREAM_KEYS);
export const isRestRunnerChange = (change: Change) => hasAny(change, REST_KEYS);
export const isImage = (change: Change) => change.img === true || change.fullImage === true;

type Fields = Readonly<Record<string, unknown>>;

/** What the engine keeps beside the visible runner: its plain fields and its ladders by tick position. */
interface RunnerCore {
  readonly fields: Fields;
  readonly state: Ladder;
  readonly full: Ladder;
}

const CORE = Symbol('runner core');

export interface RunnerResult {
  readonly original?: RunnerState;
  readonly updated?: RunnerState;
  readonly actions: EngineAction[];
}

export interface Runners {
  create(change: Change, marketChange: Change, settings: EngineSettings): RunnerResult;
  update(
    runner: RunnerState,
    change: Change,
    marketChange: Change,
    settings: EngineSettings,
    watchers?: readonly Watcher[],
  ): RunnerResult;
  calculateHelpers(fullState: LadderMap, force?: boolean, previousGrid?: Grid): PriceSummary;
}

const text = (value: unknown): string | undefined => (value === undefined || value === null ? undefined : String(value));
const number = (value: unknown): number | undefined => (typeof value === 'number' ? value : undefined);
const list = <T>(value: unknown): readonly T[] | undefined => (Array.isArray(value) ? (value as T[]) : undefined);

function plainFields(change: Change): Record<string, unknown> {
  const fields: Record<string, unknown> = {};
  for (const key in change) if (!RUNNER_CHANGE_KEYS.has(key) && !IDENTITY_KEYS.has(key)) fields[key] = change[key];
  return fields;
}

function mergeFields(fields: Fields, change: Change): Fields {
  const plain = plainFields(change);
  for (const key in plain) if (plain[key] !== fields[key]) return { ...fields, ...plain };
  return fields;
}

function virtualList(
  base: readonly (VirtualLevel | undefined)[],
  updates: readonly (readonly [number, number, number])[] | undefined,
  rate: number | null,
): readonly (VirtualLevel | undefined)[] {
  if (!updates) return base;
  let next: (VirtualLevel | undefined)[] | null = null;
  for (const [level, price, raw] of updates) {
    const size = rate === null ? raw : roundWithZero(raw * rate);
    const current = (next ?? base)[level];
    if (current && current[0] === price && current[1] === size) continue;
    (next ??= base.slice())[level] = [price, size];
  }
  return next ?? base;
}

export function createRunners(ticks: Ticks): Runners {
  const kit = createLadderKit(ticks);
  const summaries = createSummaryKit(kit, ticks.default);
  const cores = new WeakMap<RunnerState, RunnerCore>();
  // The keyed ladders are made on first read: most runner versions are never read before the next one replaces them.
  const lazy = (read: (core: RunnerCore) => unknown): PropertyDescriptor => ({
    get(this: { [CORE]: RunnerCore }) {
      return read(this[CORE]);
    },
    enumerable: true,
    configurable: true,
  });
  const STATE = lazy((core) => kit.toMap(core.state));
  const FULL_STATE = lazy((core) => kit.toMap(core.full));
  const GRID = lazy((core) => summaries.grid(core.full));

  /** The core of a runner, rebuilt once for a runner that arrived as a plain copy. */
  function coreOf(runner: RunnerState): RunnerCore {
    const own = (runner as { [CORE]?: RunnerCore })[CORE];
    if (own) return own;
    let core = cores.get(runner);
    if (core) return core;
    const fields: Record<string, unknown> = {};
    for (const key in runner) if (!COMPUTED_KEYS.has(key)) fields[key] = runner[key];
    const state = kit.fromMap(runner.state ?? {});
    const full = runner.fullState === undefined || runner.fullState === runner.state ? state : kit.fromMap(runner.fullState);
    core = { fields, state, full };
    cores.set(runner, core);
    return core;
  }

  function build(
    core: RunnerCore,
    virtualBets: VirtualBets,
    activeOrders: ActiveOrders,
    lastTradedHistory: readonly HistoryEntry[],
    lastPriceTraded: number | undefined,
    totalMatched: number | undefined,
    firstMatched: Bet | undefined,
    previous?: RunnerState,
  ): RunnerState {
    const summary = summaries.summarise(core.full, previous);
    // A literal first, plain fields after: this order keeps V8's fast property layout.
    const runner: Record<string | symbol, unknown> = {
      virtualBets,
      highest: summary.highest,
      secondHighest: summary.secondHighest,
      lowest: summary.lowest,
      secondLowest: summary.secondLowest,
      sum: summary.sum,
      tallest: summary.tallest,
      wom: summary.wom,
      womTotal: summary.womTotal,
      lastTradedHistory,
      lastPriceTraded,
      totalMatched,
      activeOrders,
      _firstMatchedBet: firstMatched,
      [CORE]: core,
    };
    Object.defineProperty(runner, 'state', STATE);
    Object.defineProperty(runner, 'fullState', FULL_STATE);
    Object.defineProperty(runner, 'grid', GRID);
    Object.assign(runner, core.fields);
    return runner as unknown as RunnerState;
  }

  function identity(change: Change, marketChange: Change, fallback?: Fields): Fields | undefined {
    const selectionId = text(change.selectionId ?? change.id ?? fallback?.selectionId);
    if (selectionId === undefined) return undefined;
    const marketId = text(fallback?.marketId ?? marketChange.marketId ?? marketChange.id);
    return marketId === undefined ? { id: selectionId, selectionId } : { id: selectionId, selectionId, marketId };
  }

  // The stream's available-to-back ladder is what the user can back into: it fills the `lay` column.
  const writeLadder = (base: Ladder | null, change: Change, rate: number | null) =>
    kit.write(base, list<PriceSize>(change.atb), list<PriceSize>(change.atl), list<PriceSize>(change.trd), rate);

  function incomingOrders(change: Change, fields: Fields, settings: EngineSettings): Bet[] {
    const who = { runnerName: fields.runnerName, selectionId: fields.selectionId as string };
    const seenAt = new Date().toISOString();
    const bets: Bet[] = [];
    for (const raw of list<Change>(change.uo) ?? []) bets.push(toBet(raw, who, settings));
    for (const pair of list<readonly [number, number]>(change.mb) ?? []) bets.push(toMatchedEntry(pair, 'BACK', who, settings, seenAt));
    for (const pair of list<readonly [number, number]>(change.ml) ?? []) bets.push(toMatchedEntry(pair, 'LAY', who, settings, seenAt));
    return bets;
  }

  function nextHistory(history: readonly HistoryEntry[], last: number | undefined): readonly HistoryEntry[] {
    if (!last || last === history[0]?.value) return history;
    const entry = { value: last, timestamp: Date.now() };
    return history.length < HISTORY_LIMIT ? [entry, ...history] : [entry, ...history.slice(0, HISTORY_LIMIT - 1)];
  }

  function matchedActions(merged: MergedOrders, fields: Fields): EngineAction[] {
    return merged.matched.map(({ bet, fromValue, toValue, isFullMatch }) => ({
      scope: 'runner',
      type: 'bet_matched',
      marketId: fields.marketId as string,
      selectionId: fields.selectionId as string,
      fromValue,
      toValue,
      isFullMatch,
      bet,
    }));
  }

  function create(change: Change, marketChange: Change, settings: EngineSettings): RunnerResult {
    const ids = identity(change, marketChange);
    if (!ids) return { actions: [] };
    const fields = { ...plainFields(change), ...ids };
    const stream = isStreamRunnerChange(change);
    const rate = currencyRate(settings);
    let state = kit.empty;
    let virtualBets = NO_VIRTUAL_BETS;
    if (stream && hasAny(change, LADDER_KEYS)) {
      state = writeLadder(null, change, rate);
      virtualBets = {
        lay: virtualList([], list(change.bdatb), rate),
        back: virtualList([], list(change.bdatl), rate),
      };
    }
    const full = kit.overlay(state, virtualBets);
    let orders = NO_ORDERS;
    let firstMatched: Bet | undefined;
    const actions: EngineAction[] = [];
    if (stream && hasAny(change, ORDER_KEYS)) {
      const incoming = incomingOrders(change, fields, settings);
      const merged = mergeStreamOrders([], incoming, change.fullImage !== false);
      orders = withQueuePositions(kit, buildActiveOrders(merged.entries, []), full, null);
      firstMatched = earliestMatched(incoming.filter((bet) => bet.betId !== undefined));
    } else if (!stream) {
      firstMatched = earliestMatched(list<Bet>(change.orders) ?? []);
    }
    const lastPriceTraded = number(stream ? change.ltp : change.lastPriceTraded);
    const totalMatched = number(stream ? change.tv : change.totalMatched);
    const runner = build(
      { fields, state, full },
      virtualBets,
      orders,
      nextHistory([], lastPriceTraded),
      lastPriceTraded,
      totalMatched,
      firstMatched,
    );
    return { updated: runner, actions };
  }

  function update(
    runner: RunnerState,
    change: Change,
    marketChange: Change,
    settings: EngineSettings,
    watchers?: readonly Watcher[],
  ): RunnerResult {
    const core = coreOf(runner);
    let { fields, state, full } = core;
    let virtualBets = runner.virtualBets ?? NO_VIRTUAL_BETS;
    let orders = runner.activeOrders ?? NO_ORDERS;
    let firstMatched = runner._firstMatchedBet;
    let lastPriceTraded = runner.lastPriceTraded;
    let totalMatched = runner.totalMatched;
    const actions: EngineAction[] = [];
    const pendingBets = list<Change>(change._pending_bets);

    if (pendingBets) {
      const outcome = applyPendingInstructions(orders.pending, pendingBets, {
        marketId: fields.marketId as string | undefined,
        selectionId: fields.selectionId as string,
      });
      if (outcome.pending !== orders.pending) orders = withPending(orders, outcome.pending);
      for (const bet of outcome.fillKill) {
        actions.push({ scope: 'runner', type: 'fill_kill_trigger', marketId: bet.marketId as string, selectionId: bet.selectionId, bet });
      }
    } else if (isStreamRunnerChange(change)) {
      const previousFull = full;
      let ordersChanged = false;
      if (hasAny(change, ORDER_KEYS)) {
        const incoming = incomingOrders(change, fields, settings);
        firstMatched ??= earliestMatched(incoming.filter((bet) => bet.betId !== undefined));
        const merged = mergeStreamOrders(orders.all, incoming, change.fullImage === true);
        orders = buildActiveOrders(merged.entries, orders.pending);
        actions.push(...matchedActions(merged, fields));
        ordersChanged = true;
      }
      let ladderChanged = false;
      if (hasAny(change, LADDER_KEYS)) {
        const rate = currencyRate(settings);
        const image = isImage(marketChange);
        state = writeLadder(image ? null : state, change, rate);
        if (change.bdatb !== undefined || change.bdatl !== undefined || image) {
          const lay = virtualList(image ? [] : virtualBets.lay, list(change.bdatb), rate);
          const back = virtualList(image ? [] : virtualBets.back, list(change.bdatl), rate);
          if (lay !== virtualBets.lay || back !== virtualBets.back) virtualBets = { lay, back };
        }
        ladderChanged = true;
      }
      if (ordersChanged || ladderChanged) {
        if (state !== core.state || virtualBets !== runner.virtualBets) full = kit.overlay(state, virtualBets);
        orders = withQueuePositions(kit, orders, full, previousFull.size ? previousFull : null);
      }
      if (change.status !== undefined || change.runnerName !== undefined) fields = mergeFields(fields, change);
      lastPriceTraded = number(change.ltp) ?? lastPriceTraded;
      totalMatched = number(change.tv) ?? totalMatched;
    } else if (isRestRunnerChange(change)) {
      firstMatched ??= earliestMatched(list<Bet>(change.orders) ?? []);
      fields = mergeFields(fields, change);
      lastPriceTraded = number(change.lastPriceTraded) ?? lastPriceTraded;
      totalMatched = number(change.totalMatched) ?? totalMatched;
    }

    const history = runner.lastTradedHistory ?? [];
    const lastTradedHistory = pendingBets ? history : nextHistory(history, lastPriceTraded);

    if (fields.status !== core.fields.status) {
      actions.push({
        scope: 'runner',
        type: 'runner_status_change',
        marketId: fields.marketId as string,
        selectionId: fields.selectionId as string,
        fromValue: core.fields.status,
        toValue: fields.status,
      });
    }

    const marketStatus = marketChange.status;
    if (marketStatus === 'CLOSED' && orders.pending.length) {
      orders = withPending(orders, []);
    } else if (marketStatus === 'OPEN' && fields.status !== 'CLOSED' && orders.pending.some((item) => item.type === TRIGGER_SUSPENDED)) {
      orders = withPending(orders, orders.pending.filter((item) => item.type !== TRIGGER_SUSPENDED));
    }

    const unchanged =
      fields === core.fields &&
      state === core.state &&
      full === core.full &&
      virtualBets === runner.virtualBets &&
      orders === runner.activeOrders &&
      lastTradedHistory === runner.lastTradedHistory &&
      lastPriceTraded === runner.lastPriceTraded &&
      totalMatched === runner.totalMatched &&
      firstMatched === runner._firstMatchedBet;
    const hasWatchers = !!watchers && watchers.length > 0;
    if (unchanged && !actions.length && !hasWatchers && marketStatus !== 'CLOSED') {
      return { original: runner, updated: runner, actions };
    }

    const sameCore = fields === core.fields && state === core.state && full === core.full;
    const updated = build(
      sameCore ? core : { fields, state, full },
      virtualBets,
      orders,
      lastTradedHistory,
      lastPriceTraded,
      totalMatched,
      firstMatched,
      runner,
    );
    for (const watcher of watchers ?? []) {
      const stub = watcher(updated, runner, marketChange, settings);
      if (!stub) continue;
      const property = stub.property;
      actions.push({
        ...stub,
        scope: 'runner',
        marketId: fields.marketId as string,
        selectionId: fields.selectionId as string,
        fromValue: property === undefined ? undefined : text(runner[property]),
        toValue: property === undefined ? undefined : text(updated[property]),
      });
    }
    return { original: runner, updated, actions };
  }

  return Object.freeze({ create, update, calculateHelpers: summaries.calculateHelpers });
}

