// Bet ids with a full cancellation in flight: views leave them out before the exchange answers.

type Listener = () => void;

export interface CancellingBets {
  markCancelling(ids: readonly (string | number)[]): void;
  unmarkCancelling(ids: readonly (string | number)[]): void;
  isCancelling(id: string | number): boolean;
  readonly size: number;
  subscribe(listener: Listener): () => void;
  getSnapshot(): ReadonlySet<string>;
}

export function createCancellingBets(): CancellingBets {
  let snapshot: ReadonlySet<string> = Object.freeze(new Set<string>());
  const listeners = new Set<Listener>();
  const replace = (next: Set<string>) => {
    snapshot = Object.freeze(next);
    for (const listener of [...listeners]) listener();
  };
  return {
    markCancelling(ids) {
      const fresh = ids.map(String).filter((id) => id !== '' && !snapshot.has(id));
      if (fresh.length > 0) replace(new Set([...snapshot, ...fresh]));
    },
    unmarkCancelling(ids) {
      const gone = new Set(ids.map(String));
      if ([...gone].some((id) => snapshot.has(id))) replace(new Set([...snapshot].filter((id) => !gone.has(id))));
    },
    isCancelling: (id) => snapshot.has(String(id)),
    get size() {
      return snapshot.size;
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    getSnapshot: () => snapshot,
  };
}

interface UnmatchedBet {
  readonly betId?: string | number;
  readonly side?: string;
  readonly sizeRemaining?: number;
}

export interface UnmatchedByPrice {
  readonly all: readonly UnmatchedBet[];
  readonly back: readonly UnmatchedBet[];
  readonly lay: readonly UnmatchedBet[];
  readonly sumSizeRemaining: number;
}

/** The entry without the bets being cancelled; the same entry when none of them is in it. */
export function withoutCancellingBets<T extends UnmatchedByPrice>(entry: T, cancelling: ReadonlySet<string>): T {
  if (cancelling.size === 0) return entry;
  const keep = (bet: UnmatchedBet) => bet.betId === undefined || !cancelling.has(String(bet.betId));
  if (entry.all.every(keep)) return entry;
  const all = entry.all.filter(keep);
  const sum = all.reduce((total, bet) => total + (Number(bet.sizeRemaining) || 0), 0);
  return {
    ...entry,
    all,
    back: entry.back.filter(keep),
    lay: entry.lay.filter(keep),
    sumSizeRemaining: Math.round(sum * 100) / 100,
  };
}

/** The window's one set. */
export const cancellingBets = createCancellingBets();
