import { createLadderKit, NO_VIRTUAL_BETS, type Ladder, type LadderDraft, type LadderOnWire, type PriceSize } from './ladder';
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
import { createSummaryKit, SUMMARY_PARTS, type SummaryCore } from './summary';
import type { Ticks } from './ticks';
import type {
  ActiveOrders,
  Bet,
  Change,
  Columns,
  EngineAction,
  EngineSettings,
  Grid,
  HistoryEntry,
  LadderMap,
  PriceSummary,
  RunnerState,
  SideFractions,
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

/** Runner keys the other side of a message boundary makes again from the ladders: the keyed views and the price summary. */
const REMADE_KEYS: ReadonlySet<string> = new Set([
  'state', 'fullState', 'grid', 'highest', 'secondHighest', 'lowest', 'secondLowest', 'sum', 'tallest', 'wom', 'womTotal',
]);

const WIRE_KEYS: ReadonlySet<string> = new Set(['_ladder', '_fullLadder', '_onPrevious', '_historyKept']);

/**
 * Runner parts left off the wire when they are the previous runner's own: most batches move a
 * price, not the orders or virtual bets, and each of their objects costs the structured copy.
 */
const KEPT_PARTS: ReadonlySet<string> = new Set(['virtualBets', 'activeOrders']);

/**
 * A runner as it crosses a message boundary: its data, and its ladders against the previous
 * runner the other side holds. Against that runner, its virtual bets and orders are absent when
 * they are the previous runner's.
 */
export interface RunnerOnWire {
  readonly selectionId: string;
  readonly _ladder: LadderOnWire;
  /** Absent when the full-depth ladder is the ladder. */
  readonly _fullLadder?: LadderOnWire;
  /** Whether the ladders are against the previous runner, not against an empty ladder. */
  readonly _onPrevious: boolean;
  /** When set, `lastTradedHistory` holds only the new entries (absent when none), in front of this many of the previous runner's. */
  readonly _historyKept?: number;
  readonly [field: string]: unknown;
}

/** How many of `before`'s entries end `history` after new ones in front, or -1 when it is not `before` with entries put in front. */
function historyKept(history: readonly HistoryEntry[], before: readonly HistoryEntry[]): number {
  const fresh = before.length === 0 ? history.length : history.indexOf(before[0] as HistoryEntry);
  if (fresh < 0) return -1;
  const kept = history.length - fresh;
  if (kept > before.length) return -1;
  for (let i = 1; i < kept; i++) if (history[fresh + i] !== before[i]) return -1;
  return kept;
}

const IDENTITY_KEYS: ReadonlySet<string> = new Set(['id', 'selectionId', 'marketId']);

// Most telling key first: the tests stop at the first key present.
const STREAM_KEYS = ['id', 'atb', 'atl', 'trd', 'ltp', 'tv', 'bdatb', 'bdatl', 'uo', 'mb', 'ml', 'spn', 'spf', 'spl', 'spb', 'fullImage', 'img'];
const REST_KEYS = ['selectionId', 'ex', 'orders', 'lastPriceTraded', 'totalMatched'];
// Read by name on every stream line: a loop of keyed reads was a slow path.
const hasOrderKeys = (change: Change) =>
  change.uo !== undefined || change.mb !== undefined || change.ml !== undefined || change.fullImage !== undefined;
const hasLadderKeys = (change: Change) =>
  change.atb !== undefined ||
  change.atl !== undefined ||
  change.trd !== undefined ||
  change.bdatb !== undefined ||
  change.bdatl !== undefined ||
  change.img !== undefined;

const hasAny = (change: Change, keys: readonly string[]) => {
  for (const key of keys) if (change[key] !== undefined) return true;
  return false;
};

export const isStreamRunnerChange = (change: Change) =>
  change._pending_bets === undefined && (change.id !== undefined || hasAny(change, STREAM_KEYS));
export const isRestRunnerChange = (change: Change) => hasAny(change, REST_KEYS);
export const isImage = (change: Change) => change.img === true || change.fullImage === true;

/** What a runner's change reads of the market change it came in, read once for all its runners. */
export interface MarketChangeFacts {
  /** Whether the market change is an image: ladders start again from it. */
  readonly image: boolean;
  readonly status: unknown;
}

export const factsOf = (marketChange: Change): MarketChangeFacts => ({ image: isImage(marketChange), status: marketChange.status });

type Fields = Readonly<Record<string, unknown>>;

/** What the engine keeps beside the visible runner: its plain fields and its ladders by tick position. */
interface RunnerCore {
  readonly fields: Fields;
  readonly state: Ladder;
  readonly full: Ladder;
}

const CORE = Symbol('runner core');
// What `applyOther` did, one bit each.
const WROTE_LADDER = 1;
const PENDING_BETS = 2;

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
  /** A draft of the runner, for a batch of changes that ends with one `close`. */
  open(runner: RunnerState): RunnerDraft;
  /** Applies one change to the draft, actions in the order `update` gives them; whether `update` would have made a new runner. */
  apply(draft: RunnerDraft, change: Change, market: MarketChangeFacts, settings: EngineSettings, actions: EngineAction[]): boolean;
  /** The runner after the draft's changes: the one it was opened on when none moved it. */
  close(draft: RunnerDraft): RunnerState;
  calculateHelpers(fullState: LadderMap, force?: boolean, previousGrid?: Grid): PriceSummary;
  /** The runner to send where `previous` (the same runner) is what the other side holds, if it holds one. */
  toWire(runner: RunnerState, previous?: RunnerState): RunnerOnWire;
  /** The runner a wire form gives, `previous` being the one the sender had. */
  fromWire(wire: RunnerOnWire, previous?: RunnerState): RunnerState;
}

/** A runner being changed: what `update` would carry from one change to the next, without building records in between. */
export class RunnerDraft {
  fields: Fields;
  state: Ladder;
  full: Ladder;
  /** Ladder writes not yet sealed into `state` (and `full`, which equals it meanwhile). */
  writes: LadderDraft | null = null;
  virtualBets: VirtualBets;
  orders: ActiveOrders;
  firstMatched: Bet | undefined;
  lastPriceTraded: number | undefined;
  totalMatched: number | undefined;
  history: readonly HistoryEntry[];
  /** Entries for `history`, oldest first, not yet put in front of it: a batch copies the history once. */
  recent: HistoryEntry[] | null = null;
  /** Whether some change would have made a new runner. */
  moved = false;

  constructor(
    readonly base: RunnerState,
    readonly core: RunnerCore,
  ) {
    this.fields = core.fields;
    this.state = core.state;
    this.full = core.full;
    this.virtualBets = base.virtualBets ?? NO_VIRTUAL_BETS;
    this.orders = base.activeOrders ?? NO_ORDERS;
    this.firstMatched = base._firstMatchedBet;
    this.lastPriceTraded = base.lastPriceTraded;
    this.totalMatched = base.totalMatched;
    this.history = base.lastTradedHistory ?? [];
  }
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

/** The history with the recent entries (oldest first) in front, newest first, kept to its limit. */
function withRecent(history: readonly HistoryEntry[], recent: readonly HistoryEntry[]): readonly HistoryEntry[] {
  // One copy at about its final length, cut in place: pushes grew it through three copies.
  const next = recent.slice(Math.max(0, recent.length - HISTORY_LIMIT)).reverse().concat(history);
  if (next.length > HISTORY_LIMIT) next.length = HISTORY_LIMIT;
  return next;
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

export interface RunnerOptions {
  /**
   * Whether the keyed views (`state`, `fullState`, `grid`) and the price summary are each
   * record's own properties, so that a copy by spreading or by structured clone keeps them, or
   * the records' shared ones, made from the ladder on first read: for records that leave their
   * realm only in their wire form, which carries neither.
   */
  readonly ownViews?: boolean;
}

/**
 * The parts of a runner record the engine computes, in a fixed layout, plain fields after them;
 * without a summary its parts are the record kind's shared ones.
 */
class RunnerRecord {
  declare readonly virtualBets: VirtualBets;
  declare readonly highest: Columns;
  declare readonly secondHighest: Columns;
  declare readonly lowest: Columns;
  declare readonly secondLowest: Columns;
  declare readonly sum: Columns;
  declare readonly tallest: Columns;
  declare readonly wom: SideFractions;
  declare readonly womTotal: SideFractions;
  declare readonly lastTradedHistory: readonly HistoryEntry[];
  declare readonly lastPriceTraded: number | undefined;
  declare readonly totalMatched: number | undefined;
  declare readonly activeOrders: ActiveOrders;
  declare readonly _firstMatchedBet: Bet | undefined;
  declare readonly [CORE]: RunnerCore;

  constructor(
    virtualBets: VirtualBets,
    summary: SummaryCore | null,
    lastTradedHistory: readonly HistoryEntry[],
    lastPriceTraded: number | undefined,
    totalMatched: number | undefined,
    activeOrders: ActiveOrders,
    firstMatched: Bet | undefined,
    core: RunnerCore,
  ) {
    const self = this as { -readonly [K in keyof RunnerRecord]: RunnerRecord[K] };
    self.virtualBets = virtualBets;
    if (summary !== null) {
      self.highest = summary.highest;
      self.secondHighest = summary.secondHighest;
      self.lowest = summary.lowest;
      self.secondLowest = summary.secondLowest;
      self.sum = summary.sum;
      self.tallest = summary.tallest;
      self.wom = summary.wom;
      self.womTotal = summary.womTotal;
    }
    self.lastTradedHistory = lastTradedHistory;
    self.lastPriceTraded = lastPriceTraded;
    self.totalMatched = totalMatched;
    self.activeOrders = activeOrders;
    self._firstMatchedBet = firstMatched;
    self[CORE] = core;
  }
}

export function createRunners(ticks: Ticks, { ownViews = true }: RunnerOptions = {}): Runners {
  const kit = createLadderKit(ticks);
  const summaries = createSummaryKit(kit, ticks.default);
  const cores = new WeakMap<RunnerState, RunnerCore>();
  // The keyed ladders are made on first read: most runner versions are never read before the next one replaces them.
  const lazy = (read: (core: RunnerCore) => unknown): PropertyDescriptor => ({
    get(this: { [CORE]: RunnerCore }) {
      return read(this[CORE]);
    },
    enumerable: ownViews,
    configurable: true,
  });
  const STATE = lazy((core) => kit.toMap(core.state));
  const FULL_STATE = lazy((core) => kit.toMap(core.full));
  const GRID = lazy((core) => summaries.grid(core.full));
  // Each engine's own kind of record, so that the shared views read this engine's ladders.
  class EngineRecord extends RunnerRecord {}
  if (!ownViews) {
    Object.defineProperties(EngineRecord.prototype, { state: STATE, fullState: FULL_STATE, grid: GRID });
    // Most runner versions in the market worker are replaced before anything reads their summary,
    // and the page makes it again from the ladder: it is made here only when read.
    for (const part of SUMMARY_PARTS) Object.defineProperty(EngineRecord.prototype, part, lazy((core) => summaries.summarise(core.full)[part]));
  }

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

  /**
   * The summary the runner's ladder made, which the runner's parts are: an object of one layout,
   * where reading the parts off runner records of many layouts was a lookup apiece. The runner
   * itself when its ladder holds another. A record with shared views shows its ladder's summary,
   * made or not: then the one its ladder will keep the parts of, read without making it.
   */
  function previousSummary(core: RunnerCore, runner: RunnerState): SummaryCore | undefined {
    if (!ownViews && runner instanceof EngineRecord) return summaries.latest(core.full);
    const made = core.full.memo.summary as SummaryCore | undefined;
    return made !== undefined && made.highest === runner.highest ? made : runner;
  }

  function build(
    core: RunnerCore,
    virtualBets: VirtualBets,
    activeOrders: ActiveOrders,
    lastTradedHistory: readonly HistoryEntry[],
    lastPriceTraded: number | undefined,
    totalMatched: number | undefined,
    firstMatched: Bet | undefined,
    previous?: SummaryCore,
  ): RunnerState {
    let summary: SummaryCore | null = null;
    if (ownViews) summary = summaries.summarise(core.full, previous);
    else summaries.later(core.full, previous);
    const runner = new EngineRecord(virtualBets, summary, lastTradedHistory, lastPriceTraded, totalMatched, activeOrders, firstMatched, core);
    if (ownViews) {
      Object.defineProperty(runner, 'state', STATE);
      Object.defineProperty(runner, 'fullState', FULL_STATE);
      Object.defineProperty(runner, 'grid', GRID);
    }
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
    return withRecent(history, [{ value: last, timestamp: Date.now() }]);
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
    if (stream && hasLadderKeys(change)) {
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
    if (stream && hasOrderKeys(change)) {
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

  function open(runner: RunnerState): RunnerDraft {
    return new RunnerDraft(runner, coreOf(runner));
  }

  /** Turns pending ladder writes into the draft's ladder; with no best-price levels, full depth is the state. */
  function sealLadder(draft: RunnerDraft) {
    if (!draft.writes) return;
    const sealed = kit.seal(draft.writes);
    draft.writes = null;
    if (sealed === draft.state) return;
    draft.state = sealed;
    draft.full = sealed;
  }

  // Without orders to queue or best-price levels to overlay, ladder writes can wait for the end of the batch.
  const deferrable = (draft: RunnerDraft, market: MarketChangeFacts) =>
    !market.image && draft.virtualBets.lay.length === 0 && draft.virtualBets.back.length === 0 && draft.orders.unmatched.length === 0;

  /** Writes into the draft's pending ladder writes, sealed at the end of the batch; whether a level was written. */
  function writeLater(draft: RunnerDraft, atb: unknown, atl: unknown, trd: unknown, settings: EngineSettings): boolean {
    draft.writes ??= kit.draft(draft.state);
    return kit.writeDraft(draft.writes, list<PriceSize>(atb), list<PriceSize>(atl), list<PriceSize>(trd), currencyRate(settings));
  }

  /**
   * A change other than a plain ladder line. Apart from `apply`: these changes come in dozens of
   * layouts, read by name, and a new one met here took back only this code, not the line's path.
   */
  function applyOther(draft: RunnerDraft, change: Change, market: MarketChangeFacts, settings: EngineSettings, actions: EngineAction[]): number {
    let pendingBets: readonly Change[] | undefined;
    let ladderWritten = false;
    if ((pendingBets = list<Change>(change._pending_bets))) {
      const outcome = applyPendingInstructions(draft.orders.pending, pendingBets, {
        marketId: draft.fields.marketId as string | undefined,
        selectionId: draft.fields.selectionId as string,
      });
      if (outcome.pending !== draft.orders.pending) draft.orders = withPending(draft.orders, outcome.pending);
      for (const bet of outcome.fillKill) {
        actions.push({ scope: 'runner', type: 'fill_kill_trigger', marketId: bet.marketId as string, selectionId: bet.selectionId, bet });
      }
    } else if (isStreamRunnerChange(change)) {
      const hasOrders = hasOrderKeys(change);
      const hasLadder = hasLadderKeys(change);
      const image = hasLadder && market.image;
      const deferred = hasLadder && !hasOrders && change.bdatb === undefined && change.bdatl === undefined && deferrable(draft, market);
      if (deferred) {
        ladderWritten = writeLater(draft, change.atb, change.atl, change.trd, settings);
      } else if (hasOrders || hasLadder) {
        sealLadder(draft);
        const previousFull = draft.full;
        const before = { state: draft.state, virtualBets: draft.virtualBets };
        if (hasOrders) {
          const incoming = incomingOrders(change, draft.fields, settings);
          draft.firstMatched ??= earliestMatched(incoming.filter((bet) => bet.betId !== undefined));
          const merged = mergeStreamOrders(draft.orders.all, incoming, change.fullImage === true);
          draft.orders = buildActiveOrders(merged.entries, draft.orders.pending);
          actions.push(...matchedActions(merged, draft.fields));
        }
        if (hasLadder) {
          const rate = currencyRate(settings);
          draft.state = writeLadder(image ? null : draft.state, change, rate);
          if (change.bdatb !== undefined || change.bdatl !== undefined || image) {
            const { virtualBets } = draft;
            const lay = virtualList(image ? [] : virtualBets.lay, list(change.bdatb), rate);
            const back = virtualList(image ? [] : virtualBets.back, list(change.bdatl), rate);
            if (lay !== virtualBets.lay || back !== virtualBets.back) draft.virtualBets = { lay, back };
          }
        }
        if (draft.state !== before.state || draft.virtualBets !== before.virtualBets) draft.full = kit.overlay(draft.state, draft.virtualBets);
        draft.orders = withQueuePositions(kit, draft.orders, draft.full, previousFull.size ? previousFull : null);
      }
      if (change.status !== undefined || change.runnerName !== undefined) draft.fields = mergeFields(draft.fields, change);
      draft.lastPriceTraded = number(change.ltp) ?? draft.lastPriceTraded;
      draft.totalMatched = number(change.tv) ?? draft.totalMatched;
    } else if (isRestRunnerChange(change)) {
      draft.firstMatched ??= earliestMatched(list<Bet>(change.orders) ?? []);
      draft.fields = mergeFields(draft.fields, change);
      draft.lastPriceTraded = number(change.lastPriceTraded) ?? draft.lastPriceTraded;
      draft.totalMatched = number(change.totalMatched) ?? draft.totalMatched;
    }
    return (ladderWritten ? WROTE_LADDER : 0) | (pendingBets ? PENDING_BETS : 0);
  }

  function apply(draft: RunnerDraft, change: Change, market: MarketChangeFacts, settings: EngineSettings, actions: EngineAction[]): boolean {
    const { fields: fields0, state: state0, full: full0, virtualBets: virtual0, orders: orders0 } = draft;
    const { firstMatched: first0, lastPriceTraded: price0, totalMatched: matched0 } = draft;
    const recent0 = draft.recent?.length ?? 0;
    const acted = actions.length;
    let ladderWritten = false;
    // Most lines move only ladder sizes, the last traded price and the volume: one pass over the
    // change's few keys reads them, where testing each key the rules name was a read apiece.
    let atb: unknown;
    let atl: unknown;
    let trd: unknown;
    let ltp: unknown;
    let tv: unknown;
    let ladderLine = false;
    for (const key in change) {
      const value = change[key];
      if (key === 'atb') atb = value;
      else if (key === 'atl') atl = value;
      else if (key === 'trd') trd = value;
      else if (key === 'ltp') ltp = value;
      else if (key === 'tv') tv = value;
      else if (key === 'id') ladderLine = value !== undefined;
      else {
        ladderLine = false;
        break;
      }
    }
    const ladderKeys = atb !== undefined || atl !== undefined || trd !== undefined;
    let pendingBets = false;

    if (ladderLine && (!ladderKeys || deferrable(draft, market))) {
      if (ladderKeys) ladderWritten = writeLater(draft, atb, atl, trd, settings);
      draft.lastPriceTraded = number(ltp) ?? draft.lastPriceTraded;
      draft.totalMatched = number(tv) ?? draft.totalMatched;
    } else {
      const outcome = applyOther(draft, change, market, settings, actions);
      ladderWritten = (outcome & WROTE_LADDER) !== 0;
      pendingBets = (outcome & PENDING_BETS) !== 0;
    }

    if (!pendingBets) {
      const last = draft.lastPriceTraded;
      const { recent } = draft;
      const latest = recent ? recent[recent.length - 1]?.value : draft.history[0]?.value;
      if (last && last !== latest) (draft.recent ??= []).push({ value: last, timestamp: Date.now() });
    }

    const { fields } = draft;
    if (fields !== fields0 && fields.status !== fields0.status) {
      actions.push({
        scope: 'runner',
        type: 'runner_status_change',
        marketId: fields.marketId as string,
        selectionId: fields.selectionId as string,
        fromValue: fields0.status,
        toValue: fields.status,
      });
    }

    const marketStatus = market.status;
    const { orders } = draft;
    if (marketStatus === 'CLOSED' && orders.pending.length) {
      draft.orders = withPending(orders, []);
    } else if (marketStatus === 'OPEN' && fields.status !== 'CLOSED' && orders.pending.some((item) => item.type === TRIGGER_SUSPENDED)) {
      draft.orders = withPending(orders, orders.pending.filter((item) => item.type !== TRIGGER_SUSPENDED));
    }

    const unchanged =
      !ladderWritten &&
      fields === fields0 &&
      draft.state === state0 &&
      draft.full === full0 &&
      draft.virtualBets === virtual0 &&
      draft.orders === orders0 &&
      (draft.recent?.length ?? 0) === recent0 &&
      draft.lastPriceTraded === price0 &&
      draft.totalMatched === matched0 &&
      draft.firstMatched === first0;
    // A closed market rebuilds its runners even when nothing moved.
    const moved = !unchanged || actions.length > acted || marketStatus === 'CLOSED';
    if (moved) draft.moved = true;
    return moved;
  }

  function close(draft: RunnerDraft): RunnerState {
    sealLadder(draft);
    const { recent } = draft;
    if (recent) {
      draft.history = withRecent(draft.history, recent);
      draft.recent = null;
    }
    if (!draft.moved) return draft.base;
    const { core, fields, state, full } = draft;
    const sameCore = fields === core.fields && state === core.state && full === core.full;
    return build(
      sameCore ? core : { fields, state, full },
      draft.virtualBets,
      draft.orders,
      draft.history,
      draft.lastPriceTraded,
      draft.totalMatched,
      draft.firstMatched,
      previousSummary(draft.core, draft.base),
    );
  }

  function update(
    runner: RunnerState,
    change: Change,
    marketChange: Change,
    settings: EngineSettings,
    watchers?: readonly Watcher[],
  ): RunnerResult {
    const draft = open(runner);
    const actions: EngineAction[] = [];
    const moved = apply(draft, change, factsOf(marketChange), settings, actions);
    if (!moved && !(watchers && watchers.length)) return { original: runner, updated: runner, actions };
    draft.moved = true;
    const updated = close(draft);
    const { fields } = draft;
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

  function toWire(runner: RunnerState, previous?: RunnerState): RunnerOnWire {
    const core = coreOf(runner);
    const base = previous === undefined ? null : coreOf(previous);
    // Most batches put an entry or two in front of a history of fifty, or none: the rest is the previous runner's.
    const history = runner.lastTradedHistory;
    const kept = previous === undefined || !history ? -1 : historyKept(history, previous.lastTradedHistory ?? []);
    const wire: Record<string, unknown> = {};
    // The keys are read by name only when sent: reading the keyed views would build them.
    for (const key in runner) {
      if (REMADE_KEYS.has(key) || (kept >= 0 && key === 'lastTradedHistory')) continue;
      if (previous !== undefined && KEPT_PARTS.has(key) && runner[key] === previous[key]) continue;
      wire[key] = runner[key];
    }
    wire._ladder = kit.toWire(core.state, base?.state ?? kit.empty);
    if (core.full !== core.state) wire._fullLadder = kit.toWire(core.full, base?.full ?? kit.empty);
    wire._onPrevious = base !== null;
    if (kept >= 0) {
      if (kept < history.length) wire.lastTradedHistory = history.slice(0, history.length - kept);
      wire._historyKept = kept;
    }
    return wire as RunnerOnWire;
  }

  function fromWire(wire: RunnerOnWire, previous?: RunnerState): RunnerState {
    if (wire._onPrevious && previous === undefined) throw new Error(`runner ${wire.selectionId}: its ladder came against a runner not held here`);
    const base = wire._onPrevious ? coreOf(previous as RunnerState) : null;
    const state = kit.fromWire(wire._ladder, base?.state ?? kit.empty);
    const full = wire._fullLadder === undefined ? state : kit.fromWire(wire._fullLadder, base?.full ?? kit.empty);
    const fields: Record<string, unknown> = {};
    for (const key in wire) if (!COMPUTED_KEYS.has(key) && !WIRE_KEYS.has(key)) fields[key] = wire[key];
    const data = wire as unknown as Partial<RunnerState>;
    const part = <K extends 'virtualBets' | 'activeOrders'>(key: K) => (wire._onPrevious && !(key in wire) ? (previous as RunnerState)[key] : data[key]);
    const kept = wire._historyKept;
    const sent = data.lastTradedHistory ?? [];
    const before = previous?.lastTradedHistory ?? [];
    const history =
      kept === undefined ? sent : sent.length === 0 && kept === before.length ? before : sent.concat(before.slice(0, kept));
    return build(
      { fields, state, full },
      part('virtualBets') ?? NO_VIRTUAL_BETS,
      part('activeOrders') ?? NO_ORDERS,
      history,
      data.lastPriceTraded,
      data.totalMatched,
      data._firstMatchedBet,
      previous === undefined ? undefined : previousSummary(coreOf(previous), previous),
    );
  }

  return Object.freeze({ create, update, open, apply, close, calculateHelpers: summaries.calculateHelpers, toWire, fromWire });
}

