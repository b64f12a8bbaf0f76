// Runner order: by runner number or by favourite, held still while prices move.
export type RunnerOrderKind = 'number' | 'favourite';

export interface OrderedRunner {
  readonly selectionId: number | string;
  readonly sortPriority?: number | null;
  readonly lastPriceTraded?: number | null;
  readonly runnerName?: string | null;
}

export type RankMap = ReadonlyMap<string, number>;

const idOf = (runner: OrderedRunner) => String(runner.selectionId);
const numberOf = (value: number | null | undefined) => (Number.isFinite(value) ? (value as number) : Number.POSITIVE_INFINITY);

export const rankOf = (order: readonly (number | string)[]): RankMap => new Map(order.map((id, index) => [String(id), index]));

export function sortBySortPriority<T extends OrderedRunner>(runners: readonly T[]): T[] {
  return [...runners].sort((a, b) => numberOf(a.sortPriority) - numberOf(b.sortPriority));
}

export function orderRunnerIds(runners: readonly OrderedRunner[], kind: RunnerOrderKind = 'number'): Array<number | string> {
  const sorted = kind === 'favourite'
    ? [...runners].sort((a, b) => numberOf(a.lastPriceTraded) - numberOf(b.lastPriceTraded))
    : sortBySortPriority(runners);
  return sorted.map((runner) => runner.selectionId);
}

export interface RunnerOrderEntry {
  readonly runners: readonly OrderedRunner[];
  readonly orderBy: RunnerOrderKind;
  readonly key: string;
  readonly order: ReadonlyArray<number | string>;
  readonly rank: RankMap;
}

const sameRunners = (kind: RunnerOrderKind, a: readonly OrderedRunner[], b: readonly OrderedRunner[]) =>
  a.length === b.length &&
  a.every((runner, i) => idOf(runner) === idOf(b[i]!) && (kind !== 'number' || runner.sortPriority === b[i]!.sortPriority));

/** Changes only when the set of runners (or their numbers) changes, never when prices move. */
export function runnerOrderSignature(
  runners: readonly OrderedRunner[], kind: RunnerOrderKind, previous?: RunnerOrderEntry | null,
): string {
  if (previous && previous.orderBy === kind && sameRunners(kind, previous.runners, runners)) return previous.key;
  const tokens = runners.map((runner) => (kind === 'favourite' ? idOf(runner) : `${idOf(runner)}:${runner.sortPriority}`));
  return tokens.sort().join('|');
}

export function reorderLike<T extends OrderedRunner>(runners: readonly T[], order: ReadonlyArray<number | string>, rank: RankMap): readonly T[] {
  if (!runners.length || !order.length) return runners;
  if (runners.every((runner, i) => rank.get(idOf(runner)) === i)) return runners;
  const placed: (T | undefined)[] = new Array(order.length);
  const rest: T[] = [];
  for (const runner of runners) {
    const at = rank.get(idOf(runner));
    if (at === undefined || placed[at] !== undefined) rest.push(runner);
    else placed[at] = runner;
  }
  return [...placed.filter((runner): runner is T => runner !== undefined), ...rest];
}

interface RegisteredOrder {
  readonly orderBy: RunnerOrderKind;
  readonly order: ReadonlyArray<number | string>;
  readonly rank: RankMap;
}

const registeredOrders = new Map<string, RegisteredOrder>();

/** A view's explicit order for a market; the returned function removes only this registration. */
export function registerRunnerOrder(
  marketId: string | number | null | undefined, orderBy: RunnerOrderKind, order: ReadonlyArray<number | string>,
): () => void {
  if (marketId === null || marketId === undefined || marketId === '' || !order.length) return () => undefined;
  const key = String(marketId);
  const entry: RegisteredOrder = { orderBy, order: [...order], rank: rankOf(order) };
  registeredOrders.set(key, entry);
  return () => {
    if (registeredOrders.get(key) === entry) registeredOrders.delete(key);
  };
}

const coversExactly = (rank: RankMap, runners: readonly OrderedRunner[]) =>
  rank.size === runners.length && runners.every((runner) => rank.has(idOf(runner)));

export function createRunnerOrderCache() {
  const cache = new Map<string, RunnerOrderEntry>();

  function ordered<T extends OrderedRunner>(marketId: string | number, runners: readonly T[], kind: RunnerOrderKind = 'number'): readonly T[] {
    if (!runners.length) return runners;
    const key = String(marketId);
    const entry = cache.get(key);
    const registered = registeredOrders.get(key);
    if (registered && registered.orderBy === kind && coversExactly(registered.rank, runners)) {
      if (entry?.order !== registered.order) {
        cache.set(key, {
          runners, orderBy: kind, key: runnerOrderSignature(runners, kind, entry), order: registered.order, rank: registered.rank,
        });
      }
      return reorderLike(runners, registered.order, registered.rank);
    }
    const signature = runnerOrderSignature(runners, kind, entry);
    if (entry && entry.orderBy === kind && entry.key === signature) {
      cache.set(key, { ...entry, runners });
      return reorderLike(runners, entry.order, entry.rank);
    }
    const order = orderRunnerIds(runners, kind);
    const rank = rankOf(order);
    cache.set(key, { runners, orderBy: kind, key: signature, order, rank });
    return reorderLike(runners, order, rank);
  }

  return { ordered, drop: (marketId: string | number) => void cache.delete(String(marketId)) };
}
