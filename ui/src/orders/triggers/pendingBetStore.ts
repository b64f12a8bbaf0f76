import { isLive, priceKey, type PendingBet } from './types';

/** Trigger records by id, with lookups by market, by parent reference and by runner. */
export interface PendingBetStore {
  get(id: string): PendingBet | undefined;
  put(record: PendingBet): void;
  remove(id: string): void;
  all(): PendingBet[];
  readonly size: number;
  byMarket(marketId: string): PendingBet[];
  byParentRef(parentRef: string): PendingBet[];
  bySelection(marketId: string, selectionId: number | string): PendingBet[];
  /** The ids of a runner's records, without copying: the hot path of market changes reads it. */
  idsOfSelection(marketId: string, selectionId: number | string): ReadonlySet<string> | undefined;
  /** Every indexed runner of a market, by selection id, with the ids of its records. */
  selectionsOfMarket(marketId: string): ReadonlyMap<number, ReadonlySet<string>> | undefined;
  byPrice(marketId: string, selectionId: number | string, price: number | string): PendingBet[];
  /** Drops ended records older than `maxAgeMs`. */
  cleanup(now: number, maxAgeMs: number): void;
}

type RunnerIndex = Map<string, Map<number, Set<string>>>;

function indexAdd<K>(index: Map<K, Set<string>>, key: K, id: string) {
  const set = index.get(key);
  if (set) set.add(id);
  else index.set(key, new Set([id]));
}

function indexDrop<K>(index: Map<K, Set<string>>, key: K, id: string) {
  const set = index.get(key);
  if (!set) return;
  set.delete(id);
  if (set.size === 0) index.delete(key);
}

function runnerAdd(index: RunnerIndex, record: PendingBet) {
  let market = index.get(record.marketId);
  if (!market) index.set(record.marketId, (market = new Map()));
  indexAdd(market, Number(record.selectionId), record.id);
}

function runnerDrop(index: RunnerIndex, record: PendingBet) {
  const market = index.get(record.marketId);
  if (!market) return;
  indexDrop(market, Number(record.selectionId), record.id);
  if (market.size === 0) index.delete(record.marketId);
}

export function createPendingBetStore(): PendingBetStore {
  const records = new Map<string, PendingBet>();
  const markets = new Map<string, Set<string>>();
  const parents = new Map<string, Set<string>>();
  const runners: RunnerIndex = new Map();
  const pick = (ids: ReadonlySet<string> | undefined) => (ids ? [...ids].map((id) => records.get(id) as PendingBet) : []);
  const unindex = (record: PendingBet) => {
    indexDrop(markets, record.marketId, record.id);
    indexDrop(parents, record.parentRef, record.id);
    runnerDrop(runners, record);
  };
  const store: PendingBetStore = {
    get: (id) => records.get(id),
    put(record) {
      const old = records.get(record.id);
      if (old) unindex(old);
      records.set(record.id, record);
      indexAdd(markets, record.marketId, record.id);
      indexAdd(parents, record.parentRef, record.id);
      runnerAdd(runners, record);
    },
    remove(id) {
      const old = records.get(id);
      if (!old) return;
      unindex(old);
      records.delete(id);
    },
    all: () => [...records.values()],
    get size() {
      return records.size;
    },
    byMarket: (marketId) => pick(markets.get(marketId)),
    byParentRef: (parentRef) => pick(parents.get(parentRef)),
    bySelection: (marketId, selectionId) => pick(store.idsOfSelection(marketId, selectionId)),
    idsOfSelection: (marketId, selectionId) => runners.get(marketId)?.get(Number(selectionId)),
    selectionsOfMarket: (marketId) => runners.get(marketId),
    byPrice(marketId, selectionId, price) {
      const key = priceKey(price);
      return store.bySelection(marketId, selectionId).filter((record) => record._targetPriceKey === key);
    },
    cleanup(now, maxAgeMs) {
      for (const record of [...records.values()]) {
        if (!isLive(record.status) && record.terminatedAt !== null && now - record.terminatedAt >= maxAgeMs) store.remove(record.id);
      }
    },
  };
  return store;
}
