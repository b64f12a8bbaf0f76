import { currencyRate, roundWithZero, type CurrencySettings } from './numbers';
import type { ActiveOrders, Bet, PendingItem, PriceOrders } from './types';

/** Order stream keys and the bet fields they fill; other keys are dropped. */
export const orderFieldMap: Readonly<Record<string, keyof Bet>> = Object.freeze({
  id: 'betId',
  p: 'price',
  s: 'size',
  side: 'side',
  status: 'status',
  pt: 'persistenceType',
  ot: 'orderType',
  pd: 'placedDate',
  sm: 'sizeMatched',
  sr: 'sizeRemaining',
  sl: 'sizeLapsed',
  sc: 'sizeCancelled',
  sv: 'sizeVoided',
  avp: 'avgPriceMatched',
  bsp: 'bspLiability',
  rc: 'regulatorCode',
  rfo: 'customerOrderRef',
  rfs: 'customerStrategyRefs',
});

export const orderEnumMap: Readonly<Record<string, Readonly<Record<string, string>>>> = Object.freeze({
  side: Object.freeze({ B: 'BACK', L: 'LAY' }),
  status: Object.freeze({ E: 'EXECUTABLE', EC: 'EXECUTION_COMPLETE' }),
  orderType: Object.freeze({ L: 'LIMIT', MOC: 'MARKET_ON_CLOSE', LOC: 'LIMIT_ON_CLOSE' }),
  persistenceType: Object.freeze({ L: 'LAPSE', P: 'PERSIST', MOC: 'MARKET_ON_CLOSE' }),
});

const AMOUNT_FIELDS: ReadonlySet<string> = new Set([
  'size',
  'sizeMatched',
  'sizeRemaining',
  'sizeLapsed',
  'sizeCancelled',
  'sizeVoided',
  'bspLiability',
]);

const EPSILON = 1e-9;

export interface RunnerIdentity {
  readonly runnerName?: unknown;
  readonly selectionId: string;
}

const identityOf = ({ runnerName, selectionId }: RunnerIdentity) =>
  runnerName === undefined ? { selectionId } : { runnerName: runnerName as string, selectionId };

/** An order stream `uo` item as a bet, amounts in the account currency. */
export function toBet(raw: Readonly<Record<string, unknown>>, runner: RunnerIdentity, settings: CurrencySettings): Bet {
  const rate = currencyRate(settings);
  const bet: Record<string, unknown> = {};
  for (const key in raw) {
    const field = orderFieldMap[key];
    if (!field) continue;
    let value = raw[key];
    const codes = orderEnumMap[field];
    if (codes && typeof value === 'string') value = codes[value] ?? value;
    if (rate !== null && typeof value === 'number' && AMOUNT_FIELDS.has(field)) value = roundWithZero(value * rate);
    if (field === 'betId' && value !== undefined) value = String(value);
    bet[field] = value;
  }
  return { ...bet, ...identityOf(runner) };
}

/** Matched totals (`mb`, `ml`) as bet-less matched entries. */
export function toMatchedEntry(
  [price, raw]: readonly [number, number],
  side: 'BACK' | 'LAY',
  runner: RunnerIdentity,
  settings: CurrencySettings,
  seenAt: string,
): Bet {
  const rate = currencyRate(settings);
  const size = rate === null ? raw : roundWithZero(raw * rate);
  return {
    price,
    size,
    side,
    status: 'EXECUTION_COMPLETE',
    avgPriceMatched: price,
    sizeMatched: size,
    _placedDate: seenAt,
    _fullMatched: true,
    ...identityOf(runner),
  };
}

export const isMatchedEntry = (bet: Bet): boolean => bet.betId === undefined && bet._fullMatched === true;

export function isBetFullySettled(bet: Bet): boolean {
  if (isMatchedEntry(bet)) return (bet.sizeMatched ?? 0) > 0 || !!bet.bspLiability;
  const voided = bet.sizeVoided ?? 0;
  const accounted = (bet.sizeMatched ?? 0) + voided + (bet.sizeLapsed ?? 0) + (bet.sizeCancelled ?? 0);
  return (
    voided > 0 &&
    Math.abs(accounted - (bet.size ?? 0)) < EPSILON &&
    (bet.sizeRemaining ?? 0) === 0 &&
    (bet.status === 'EC' || bet.status === 'EXECUTION_COMPLETE')
  );
}

export const isUnmatched = (bet: Bet): boolean => (bet.sizeRemaining ?? 0) > 0;

function byPrice(unmatched: readonly Bet[]): Record<string, PriceOrders> {
  const groups: Record<string, { back: Bet[]; lay: Bet[]; all: Bet[]; sumSizeRemaining: number }> = {};
  for (const bet of unmatched) {
    const key = String(bet.price);
    const group = (groups[key] ??= { back: [], lay: [], all: [], sumSizeRemaining: 0 });
    (String(bet.side).toLowerCase() === 'lay' ? group.lay : group.back).push(bet);
    group.all.push(bet);
    group.sumSizeRemaining += bet.sizeRemaining ?? 0;
  }
  for (const key in groups) {
    const group = groups[key] as { sumSizeRemaining: number };
    group.sumSizeRemaining = roundWithZero(group.sumSizeRemaining);
  }
  return groups;
}

/** Sorts entries into matched and unmatched; entries that are neither drop out. */
export function buildActiveOrders(entries: readonly Bet[], pending: readonly PendingItem[]): ActiveOrders {
  const matched: Bet[] = [];
  const unmatched: Bet[] = [];
  for (const bet of entries) {
    if (isBetFullySettled(bet)) matched.push(bet);
    else if (isUnmatched(bet)) unmatched.push(bet);
  }
  return { all: [...matched, ...unmatched], matched, unmatched, pending, unmatchedByPrice: byPrice(unmatched) };
}

export function withUnmatched(orders: ActiveOrders, unmatched: readonly Bet[]): ActiveOrders {
  return { ...orders, all: [...orders.matched, ...unmatched], unmatched, unmatchedByPrice: byPrice(unmatched) };
}

export function withPending(orders: ActiveOrders, pending: readonly PendingItem[]): ActiveOrders {
  return { ...orders, pending, unmatchedByPrice: orders.unmatchedByPrice ?? byPrice(orders.unmatched) };
}

export const NO_ORDERS: ActiveOrders = Object.freeze({
  all: Object.freeze([]),
  matched: Object.freeze([]),
  unmatched: Object.freeze([]),
  pending: Object.freeze([]),
  unmatchedByPrice: Object.freeze({}),
});

const placedAt = (bet: Bet): number => {
  const value = bet.placedDate;
  if (typeof value === 'number') return value;
  const parsed = typeof value === 'string' ? Date.parse(value) : NaN;
  return Number.isNaN(parsed) ? Infinity : parsed;
};

/** The earliest order with something matched: the stake that profit percentages refer to. */
export function earliestMatched(bets: readonly Bet[]): Bet | undefined {
  let found: Bet | undefined;
  for (const bet of bets) {
    if (!((bet.sizeMatched ?? 0) > 0)) continue;
    if (!found || placedAt(bet) < placedAt(found)) found = bet;
  }
  return found;
}

export interface MatchedNews {
  readonly bet: Bet;
  readonly fromValue: number;
  readonly toValue: number;
  readonly isFullMatch: boolean;
}

export interface MergedOrders {
  readonly entries: readonly Bet[];
  readonly matched: readonly MatchedNews[];
}

const sameMatchedEntry = (a: Bet, b: Bet) => isMatchedEntry(a) && a.side === b.side && a.price === b.price;

/**
 * Merges incoming order entries into the previous ones. An image replaces them; otherwise
 * matched totals replace their side and price and orders replace their bet id.
 */
export function mergeStreamOrders(previous: readonly Bet[], incoming: readonly Bet[], image: boolean): MergedOrders {
  const positionOf = new Map<string, number | undefined>();
  for (const bet of previous) if (bet.betId !== undefined) positionOf.set(bet.betId, bet._internalToMatch);
  if (image) {
    const entries = incoming.map((bet) => {
      const position = bet.betId === undefined ? undefined : positionOf.get(bet.betId);
      return position === undefined || !isUnmatched(bet) ? bet : { ...bet, _internalToMatch: position };
    });
    return { entries, matched: [] };
  }
  const entries = previous.slice();
  const matched: MatchedNews[] = [];
  for (const bet of incoming) {
    if (isMatchedEntry(bet)) {
      const at = entries.findIndex((old) => sameMatchedEntry(old, bet));
      if (at < 0) {
        if ((bet.sizeMatched ?? 0) > 0) entries.push(bet);
      } else if ((bet.sizeMatched ?? 0) === 0) {
        entries.splice(at, 1);
      } else {
        entries[at] = { ...bet, _placedDate: (entries[at] as Bet)._placedDate };
      }
      continue;
    }
    const at = entries.findIndex((old) => old.betId !== undefined && old.betId === bet.betId);
    const old = at < 0 ? undefined : entries[at];
    const before = old?.sizeMatched ?? 0;
    const now = bet.sizeMatched ?? 0;
    if (now > before) {
      const isFullMatch = bet.size === undefined ? (bet.sizeRemaining ?? 0) === 0 : now >= bet.size - EPSILON;
      matched.push({ bet, fromValue: before, toValue: now, isFullMatch });
    }
    if (at < 0) entries.push(bet);
    else if ((bet.sizeRemaining ?? 0) === 0) entries.splice(at, 1);
    else entries[at] = old?._internalToMatch === undefined ? bet : { ...bet, _internalToMatch: old._internalToMatch };
  }
  return { entries, matched };
}
