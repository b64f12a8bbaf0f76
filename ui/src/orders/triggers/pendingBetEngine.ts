import type { BetActions, MarketDefinitions } from '../actions/createBetActions';
import type { BetOutcome } from '../actions/outcome';
import type { ReplacedParent, TriggerRequest, TriggerSink } from '../actions/withTriggerEngine';
import { createPendingBetStore, type PendingBetStore } from './pendingBetStore';
import { isLive, priceKey, type PendingBet, type TriggerStatus } from './types';

export const ENDED_RECORD_KEEP_MS = 3000;
export const DISPLAY_GRACE_MS = 100;
export const FILL_KILL_RECHECK_MS = 1000;
export const FILL_KILL_BIND_CHECKS = 6;
export const TRIGGER_SOURCE = 'pending_bet_trigger';

export interface EngineTicks {
  getTick(price: number, offset?: number): number;
  getClosestTick(price: number): number;
  getTickDifference(a: number, b: number): number;
}

export interface EngineDeps {
  readonly ticks: EngineTicks;
  readonly now: () => number;
  readonly setTimer: (run: () => void, ms: number) => unknown;
  readonly clearTimer: (id: unknown) => void;
  readonly newId: () => string;
  readonly logError?: (text: string, error: unknown) => void;
  /** The runner's book as the window has merged it so far: a stop starts watching from it, not from nothing. */
  readonly readBook?: (marketId: string, selectionId: number) => RunnerLevels | null;
}

export interface RunnerLevels {
  readonly atb: readonly Level[];
  readonly atl: readonly Level[];
}

/** The bet actions the engine sends through; the engine never sees the views' service around it. */
export type EngineBetActions = Pick<BetActions, 'placeBet' | 'cancelBet'>;

export interface PendingBetEngine extends TriggerSink {
  create(request: TriggerRequest): PendingBet;
  cancel(id: string): PendingBet | null;
  updatePrice(id: string, price: number): PendingBet | null;
  processOrderUpdate(marketId: string, oc: readonly OrderChange[] | null | undefined): void;
  processMarketUpdate(marketId: string, mc: readonly MarketChange[] | null | undefined): void;
  processMarketStatus(marketId: string, status: string): void;
  getForRow(marketId: string, selectionId: number | string, price: number | string): PendingBet[];
  getActiveBySelection(marketId: string, selectionId: number | string): PendingBet[];
  setBetService(betService: EngineBetActions | null): void;
  setSettings(value: { settings?: unknown; marketDefinitions?: MarketDefinitions }): void;
  readonly store: PendingBetStore;
  subscribe(listener: () => void): () => void;
  getVersion(): number;
}

interface UnmatchedOrder {
  readonly id?: string;
  readonly rfo?: string;
  readonly status?: string;
  readonly sm?: number;
  readonly sr?: number;
  readonly avp?: number;
}

export interface OrderChange {
  readonly id?: string;
  readonly orc?: readonly { readonly id?: number; readonly uo?: readonly UnmatchedOrder[] }[];
}

type Level = readonly [number, number];

interface RunnerChange {
  readonly id?: number;
  readonly ltp?: number;
  readonly atb?: readonly Level[];
  readonly atl?: readonly Level[];
}

export interface MarketChange {
  readonly id?: string;
  readonly img?: boolean;
  readonly marketDefinition?: { readonly betDelay?: number; readonly betDelayModels?: readonly string[]; readonly status?: string };
  readonly rc?: readonly RunnerChange[];
}

const round2 = (value: number) => Math.round(value * 100) / 100;
const positive = (value: unknown): value is number => typeof value === 'number' && value > 0;
const isComplete = (status: unknown) => status === 'EC' || status === 'EXECUTION_COMPLETE';
const sideOf = (value: unknown): 'BACK' | 'LAY' => (String(value).toUpperCase() === 'LAY' ? 'LAY' : 'BACK');
const numberOrNull = (value: unknown) => {
  const parsed = Number(value);
  return value === null || value === undefined || value === '' || !Number.isFinite(parsed) ? null : parsed;
};

// Exchange prices have at most two decimals: keyed in hundredths they are small integers, which
// a Map hashes far faster than fractional numbers.
const hundredths = (price: number) => Math.round(price * 100);

/** Others' offers of one runner, merged from the deltas: size 0 removes a level. */
class RunnerBook {
  readonly atb = new Map<number, number>();
  readonly atl = new Map<number, number>();
  apply(change: RunnerChange) {
    RunnerBook.merge(this.atb, change.atb);
    RunnerBook.merge(this.atl, change.atl);
  }
  private static merge(book: Map<number, number>, levels: readonly Level[] | undefined) {
    if (!levels) return;
    for (let i = 0; i < levels.length; i++) {
      const level = levels[i] as Level;
      const size = level[1];
      if (size > 0) book.set(hundredths(level[0]), size);
      else book.delete(hundredths(level[0]));
    }
  }
  seed(levels: RunnerLevels) {
    for (const [price, size] of levels.atb) if (size > 0) this.atb.set(hundredths(price), size);
    for (const [price, size] of levels.atl) if (size > 0) this.atl.set(hundredths(price), size);
  }
  bestBack(): number | null {
    let best = -1;
    for (const key of this.atb.keys()) if (key > best) best = key;
    return best < 0 ? null : best / 100;
  }
  bestLay(): number | null {
    let best = Infinity;
    for (const key of this.atl.keys()) if (key < best) best = key;
    return best === Infinity ? null : best / 100;
  }
}

export function createPendingBetEngine(deps: EngineDeps): PendingBetEngine {
  const { ticks, now, setTimer, clearTimer, newId } = deps;
  const logError = deps.logError ?? ((text, error) => console.error(text, error));
  const store = createPendingBetStore();
  const listeners = new Set<() => void>();
  const books = new Map<string, Map<number, RunnerBook>>();
  let version = 0;
  let betService: EngineBetActions | null = null;
  let settings: unknown;

  const notify = () => {
    version += 1;
    for (const listener of [...listeners]) {
      try {
        listener();
      } catch (error) {
        logError('[PB-ENGINE] subscriber error', error);
      }
    }
  };

  const targetFor = (record: Pick<PendingBet, 'type' | 'parentSide' | 'tickDistance'>, price: number | null): number | null => {
    if (price === null || !Number.isFinite(price)) return null;
    if (record.type === 'fill_kill') return price;
    const direction = record.parentSide === 'BACK' ? 1 : -1;
    const ticksAway = record.type === 'stop_loss' ? direction * record.tickDistance : -direction * record.tickDistance;
    return ticks.getTick(price, ticksAway);
  };
  const withTarget = (record: PendingBet, target: number | null): PendingBet => ({
    ...record,
    targetPrice: target,
    _targetPriceKey: priceKey(target),
  });

  const put = (record: PendingBet) => {
    store.put(record);
    return record;
  };
  const patch = (id: string, changes: Partial<PendingBet>): PendingBet | null => {
    const record = store.get(id);
    return record ? put({ ...record, ...changes }) : null;
  };

  const stopFillKillTimer = (id: string) => {
    const record = store.get(id);
    if (record?.fillKillTimerId !== null && record?.fillKillTimerId !== undefined) {
      clearTimer(record.fillKillTimerId);
      patch(id, { fillKillTimerId: null });
    }
  };

  function end(id: string, status: TriggerStatus, error: string | null = null): PendingBet | null {
    const record = store.get(id);
    if (!record || !isLive(record.status)) return null;
    stopFillKillTimer(id);
    const at = now();
    const until = Math.max(at, record.displayableSince + DISPLAY_GRACE_MS);
    const grace = until > at ? setTimer(notify, until - at) : null;
    const ended = patch(id, { status, error, terminatedAt: at, displayableUntil: until, _graceTimerId: grace });
    setTimer(() => {
      const current = store.get(id);
      if (current && !isLive(current.status)) {
        store.remove(id);
        notify();
      }
      store.cleanup(now(), ENDED_RECORD_KEEP_MS);
    }, ENDED_RECORD_KEEP_MS);
    notify();
    return ended;
  }

  const failedText = (outcome: BetOutcome, fallback: string) =>
    outcome.status === 'success' ? fallback : (outcome.error ?? fallback);

  async function placeTickOffset(id: string, size: number) {
    const record = store.get(id);
    if (!record || !betService || !(size > 0) || record.targetPrice === null) return;
    const reference = record.parentPrice ?? record.parentPlacedPrice ?? record.targetPrice;
    const orderSize = round2(record.hedge ? (size * reference) / record.targetPrice : size);
    if (orderSize === 0) return;
    put({ ...record, parentSizeHedged: round2(record.parentSizeHedged + size) });
    notify();
    const outcome = await betService.placeBet(
      {
        marketId: record.marketId, selectionId: record.selectionId, side: record.side, price: record.targetPrice,
        size: orderSize, amount: orderSize, orderType: record.orderType, persistenceType: record.persistenceType,
      },
      { orderType: record.orderType, persistenceType: record.persistenceType, betDelay: record.betDelay, betDelayModels: record.betDelayModels },
      settings,
      { source: TRIGGER_SOURCE },
    );
    // Only a refusal gives the size back: an order of unknown fate may rest on the exchange.
    if (outcome.status === 'failure') {
      const current = store.get(id);
      if (current) put({ ...current, parentSizeHedged: round2(Math.max(0, current.parentSizeHedged - size)), error: outcome.error });
      notify();
    }
  }

  function parentMatched(id: string, averagePrice: number, matched: number) {
    const record = store.get(id);
    if (!record) return;
    const next = withTarget(
      {
        ...record,
        parentPrice: averagePrice,
        parentSizeMatched: matched > 0 ? matched : record.parentSizeMatched,
        status: record.type === 'fill_kill' ? 'WAITING_MATCH' : 'WATCHING',
      },
      targetFor(record, averagePrice),
    );
    put(next);
    notify();
    if (next.type === 'tick_offset') void placeTickOffset(id, round2(next.parentSizeMatched - next.parentSizeHedged));
  }

  function startFillKillTimer(id: string, ms: number) {
    const timer = setTimer(() => void fireFillKill(id), Math.max(0, ms));
    patch(id, { fillKillTimerId: timer });
  }

  async function fireFillKill(id: string) {
    const record = patch(id, { fillKillTimerId: null });
    if (!record || !isLive(record.status)) return;
    if (record.isSuspended) return startFillKillTimer(id, record.tickDistance * 1000);
    if (record.parentComplete) {
      end(id, 'CANCELLED');
      return;
    }
    if (!record.parentBetId) {
      const checks = record._fillKillRetries + 1;
      if (checks >= FILL_KILL_BIND_CHECKS) {
        end(id, 'FAILED', 'Fill-kill could not bind parent bet');
        return;
      }
      patch(id, { _fillKillRetries: checks });
      startFillKillTimer(id, FILL_KILL_RECHECK_MS);
      return;
    }
    if (!betService) {
      end(id, 'CANCELLED');
      return;
    }
    patch(id, { status: 'TRIGGERED' });
    notify();
    const outcome = await betService.cancelBet({ marketId: record.marketId, bets: [{ betId: record.parentBetId }] });
    if (outcome.status === 'success') end(id, 'PLACED');
    else end(id, 'FAILED', failedText(outcome, 'Fill-kill cancel failed'));
  }

  async function fireStopLoss(id: string, firingPrice: number) {
    const record = patch(id, { status: 'TRIGGERED' });
    notify();
    if (!record) return;
    if (!betService) {
      end(id, 'FAILED', 'No bet service available');
      return;
    }
    const base = record.parentSizeMatched > 0 ? record.parentSizeMatched : record.size;
    const reference = record.parentPrice ?? record.parentPlacedPrice ?? firingPrice;
    const size = round2(record.hedge ? (base * reference) / firingPrice : base);
    const outcome = await betService.placeBet(
      {
        marketId: record.marketId, selectionId: record.selectionId, side: record.side, price: firingPrice, size, amount: size,
        orderType: record.orderType, persistenceType: record.persistenceType,
      },
      { orderType: record.orderType, persistenceType: record.persistenceType, betDelay: record.betDelay, betDelayModels: record.betDelayModels },
      settings,
      { source: TRIGGER_SOURCE },
    );
    if (outcome.status === 'success') end(id, 'PLACED');
    else end(id, 'FAILED', failedText(outcome, 'Placement failed'));
  }

  const live = (records: PendingBet[]) => records.filter((record) => isLive(record.status));

  function create(request: TriggerRequest): PendingBet {
    const at = now();
    const type = request.type ?? 'stop_loss';
    const tickDistance = Number.parseInt(String(request.tickDistance), 10) || 0;
    const parentPlacedPrice = numberOrNull(request.parentPlacedPrice);
    const base: PendingBet = {
      id: newId(), type, status: 'WAITING_PARENT', marketId: String(request.marketId),
      selectionId: Number.parseInt(String(request.selectionId), 10), parentRef: String(request.parentRef),
      parentBetId: null, parentSide: sideOf(request.parentSide), parentPlacedPrice, parentPrice: null,
      parentSizeMatched: 0, parentSizeHedged: 0, parentComplete: false, targetPrice: null, _targetPriceKey: null,
      tickDistance: type === 'fill_kill' ? Math.max(0, tickDistance) : tickDistance, size: Number(request.size) || 0,
      side: sideOf(request.side), orderType: String(request.orderType ?? 'LIMIT').toUpperCase(),
      persistenceType: String(request.persistenceType ?? 'LAPSE').toUpperCase(), betDelay: Number(request.betDelay) || 0,
      betDelayModels: request.betDelayModels, hedge: request.hedge === true, isSuspended: false,
      awaitingReplacement: false, error: null, createdAt: at, terminatedAt: null, displayableSince: at,
      displayableUntil: null, lastVisibleStatus: 'WAITING_PARENT', fillKillTimerId: null, _graceTimerId: null,
      _fillKillRetries: 0,
    };
    const record = put(withTarget(base, targetFor(base, parentPlacedPrice)));
    notify();
    if (type === 'fill_kill') startFillKillTimer(record.id, record.tickDistance * 1000);
    const placement = request.placement;
    if (placement?.betId) {
      const complete = isComplete(placement.orderStatus);
      patch(record.id, { parentBetId: String(placement.betId), parentComplete: complete, status: 'WAITING_MATCH' });
      if (type === 'fill_kill' && complete && positive(placement.sizeMatched)) {
        end(record.id, 'CANCELLED');
        return store.get(record.id) ?? record;
      }
      if (positive(placement.sizeMatched) && positive(placement.avgPriceMatched)) {
        parentMatched(record.id, placement.avgPriceMatched, placement.sizeMatched);
        if (complete && type === 'tick_offset') end(record.id, 'PLACED');
      } else {
        notify();
      }
    }
    return store.get(record.id) ?? record;
  }

  function followParent(record: PendingBet, order: UnmatchedOrder) {
    const sm = Number(order.sm) || 0;
    const avp = Number(order.avp) || 0;
    const complete = isComplete(order.status) && (Number(order.sr) || 0) === 0;
    if (complete) patch(record.id, { parentComplete: true });
    if (record.type === 'fill_kill' && complete && sm > 0) {
      end(record.id, 'CANCELLED');
      return;
    }
    if (record.status === 'WAITING_MATCH') {
      if (complete && sm === 0) end(record.id, 'CANCELLED');
      else if (sm > 0 && avp > 0) parentMatched(record.id, avp, sm);
      return;
    }
    if (record.status !== 'WATCHING') return;
    if (record.type === 'tick_offset' && complete) {
      const matched = Math.max(sm, record.parentSizeMatched);
      patch(record.id, { parentSizeMatched: matched });
      void placeTickOffset(record.id, round2(matched - record.parentSizeHedged)).then(() => end(record.id, 'PLACED'));
      return;
    }
    if (complete && sm === 0) {
      end(record.id, 'CANCELLED');
      return;
    }
    if (avp > 0 && (avp !== record.parentPrice || (sm > 0 && sm !== record.parentSizeMatched))) {
      const moved = avp !== record.parentPrice;
      const next = put({
        ...(moved ? withTarget(record, targetFor(record, avp)) : record),
        parentPrice: avp,
        parentSizeMatched: sm > 0 ? sm : record.parentSizeMatched,
      });
      notify();
      if (next.type === 'tick_offset') void placeTickOffset(next.id, round2(next.parentSizeMatched - next.parentSizeHedged));
    }
  }

  function processOrderUpdate(fallbackMarketId: string, oc: readonly OrderChange[] | null | undefined) {
    for (const change of oc ?? []) {
      const marketId = change.id ?? fallbackMarketId;
      for (const runner of change.orc ?? []) {
        for (const order of runner.uo ?? []) {
          if (order.rfo) {
            for (const record of store.byParentRef(order.rfo)) {
              if (record.status !== 'WAITING_PARENT' || record.marketId !== marketId || !order.id) continue;
              patch(record.id, { parentBetId: String(order.id), status: 'WAITING_MATCH' });
              notify();
            }
          }
          if (!order.id) continue;
          for (const record of live(store.byMarket(marketId))) {
            if (record.parentBetId !== String(order.id) || record.awaitingReplacement) continue;
            followParent(record, order);
          }
        }
      }
    }
  }

  const anyLive = (ids: ReadonlySet<string>) => {
    for (const id of ids) if (isLive((store.get(id) as PendingBet).status)) return true;
    return false;
  };

  function bookOf(marketBooks: Map<number, RunnerBook>, marketId: string, selectionId: number) {
    let book = marketBooks.get(selectionId);
    if (!book) {
      book = new RunnerBook();
      const known = deps.readBook?.(marketId, selectionId);
      if (known) book.seed(known);
      marketBooks.set(selectionId, book);
    }
    return book;
  }

  function booksOfMarket(marketId: string) {
    let marketBooks = books.get(marketId);
    if (!marketBooks) books.set(marketId, (marketBooks = new Map()));
    return marketBooks;
  }

  function processMarketUpdate(fallbackMarketId: string, mc: readonly MarketChange[] | null | undefined) {
    for (const change of mc ?? []) {
      const marketId = change.id ?? fallbackMarketId;
      const definition = change.marketDefinition;
      if (definition && (definition.betDelay !== undefined || definition.betDelayModels !== undefined)) {
        for (const record of live(store.byMarket(marketId))) {
          patch(record.id, {
            betDelay: definition.betDelay ?? record.betDelay,
            betDelayModels: definition.betDelayModels ?? record.betDelayModels,
          });
        }
      }
      if (definition?.status) processMarketStatus(marketId, definition.status);
      const selections = store.selectionsOfMarket(marketId);
      if (!selections) {
        books.delete(marketId);
        continue;
      }
      const marketBooks = booksOfMarket(marketId);
      for (const runner of change.rc ?? []) {
        if (runner.id === undefined) continue;
        const ids = selections.get(Number(runner.id));
        if (!ids || !anyLive(ids)) {
          // Unwatched, the book would go stale; the next stop seeds a fresh one.
          marketBooks.delete(Number(runner.id));
          continue;
        }
        const book = bookOf(marketBooks, marketId, Number(runner.id));
        if (change.img) {
          book.atb.clear();
          book.atl.clear();
        }
        book.apply(runner);
        const bestBack = book.bestBack();
        const bestLay = book.bestLay();
        const ltp = typeof runner.ltp === 'number' ? runner.ltp : null;
        const firing: [string, number][] = [];
        for (const id of ids) {
          const record = store.get(id) as PendingBet;
          if (record.type !== 'stop_loss' || record.status !== 'WATCHING' || record.isSuspended || record.targetPrice === null) continue;
          const target = record.targetPrice;
          const back = record.parentSide === 'BACK';
          const best = back ? bestBack : bestLay;
          const reached = back
            ? (ltp !== null && ltp >= target) || (best !== null && best >= target)
            : (ltp !== null && ltp <= target) || (best !== null && best <= target);
          if (reached) firing.push([id, best ?? ltp ?? target]);
        }
        // Fired after the walk: firing rewrites the records under the index being walked.
        for (const [id, price] of firing) void fireStopLoss(id, price);
      }
    }
  }

  function processMarketStatus(marketId: string, status: string) {
    for (const record of live(store.byMarket(marketId))) {
      if (status === 'SUSPENDED') {
        if (!record.isSuspended) patch(record.id, { isSuspended: true });
        stopFillKillTimer(record.id);
      } else if (status === 'OPEN') {
        const current = patch(record.id, { isSuspended: false });
        if (current?.type === 'fill_kill' && current.fillKillTimerId === null && current.status !== 'TRIGGERED') {
          startFillKillTimer(current.id, current.tickDistance * 1000);
        }
      } else if (status === 'CLOSED') {
        end(record.id, 'CANCELLED');
      }
    }
    notify();
  }

  const boundTo = (record: PendingBet, oldBetId: string, oldParentRef?: string) =>
    (oldParentRef !== undefined && record.parentRef === oldParentRef) || (oldBetId !== '' && record.parentBetId === oldBetId);

  function notifyReplaceStart({ oldBetId, oldParentRef }: { oldBetId: string; oldParentRef?: string }) {
    for (const record of live(store.all())) {
      if (boundTo(record, String(oldBetId), oldParentRef)) patch(record.id, { awaitingReplacement: true });
    }
    notify();
  }

  function handleParentReplaced(parent: ReplacedParent): PendingBet[] {
    const { oldBetId, oldParentRef, newBetId, newParentRef, newPlacedPrice } = parent;
    const moved: PendingBet[] = [];
    for (const record of live(store.all())) {
      if (!boundTo(record, String(oldBetId), oldParentRef)) continue;
      const unchanged = (newBetId === undefined || newBetId === record.parentBetId) && newPlacedPrice === undefined;
      if (unchanged) {
        moved.push(put({ ...record, awaitingReplacement: false }));
        continue;
      }
      const parentBetId = newBetId ?? record.parentBetId;
      const placed = newPlacedPrice ?? record.parentPlacedPrice;
      const next: PendingBet = {
        ...record,
        awaitingReplacement: false,
        parentBetId,
        parentRef: newParentRef ?? record.parentRef,
        parentPlacedPrice: placed,
        parentPrice: null,
        parentComplete: false,
        status: parentBetId ? 'WAITING_MATCH' : 'WAITING_PARENT',
      };
      moved.push(put(withTarget(next, targetFor(next, placed))));
    }
    notify();
    return moved;
  }

  function updatePrice(id: string, price: number): PendingBet | null {
    const record = store.get(id);
    if (!record || !isLive(record.status)) return null;
    const snapped = ticks.getClosestTick(price);
    const parentPrice = record.parentPrice ?? record.parentPlacedPrice;
    let target = snapped;
    let tickDistance = record.tickDistance;
    if (parentPrice !== null && record.type === 'fill_kill') {
      target = parentPrice;
      tickDistance = 0;
    } else if (parentPrice !== null) {
      const parentDirection = record.parentSide === 'BACK' ? 1 : -1;
      const direction = record.type === 'stop_loss' ? parentDirection : -parentDirection;
      if ((snapped - parentPrice) * direction <= 0) {
        target = ticks.getTick(parentPrice, direction);
        tickDistance = 1;
      } else {
        tickDistance = Math.abs(ticks.getTickDifference(parentPrice, snapped));
      }
    }
    const next = put(withTarget({ ...record, tickDistance }, target));
    notify();
    return next;
  }

  function getForRow(marketId: string, selectionId: number | string, price: number | string) {
    const at = now();
    return store
      .byPrice(marketId, selectionId, price)
      .filter((record) => isLive(record.status) || (record.displayableUntil !== null && at < record.displayableUntil));
  }

  return {
    create,
    cancel: (id) => end(id, 'CANCELLED'),
    updatePrice,
    processOrderUpdate,
    processMarketUpdate,
    processMarketStatus,
    notifyReplaceStart,
    handleParentReplaced,
    getForRow,
    getActiveBySelection: (marketId, selectionId) => live(store.bySelection(marketId, selectionId)),
    setBetService(value) {
      betService = value;
    },
    setSettings(value) {
      settings = value.settings;
    },
    store,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    getVersion: () => version,
  };
}
