import { withoutCancellingBets } from '../../../orders';
import type { Bet, PriceOrders } from '../../../market-data';
import { priceKey } from './ladderRows';

export interface UnmatchedMark {
  readonly sum: number;
  readonly side: 'back' | 'lay' | null;
}
export interface QueueMark {
  readonly lay: string;
  readonly back: string;
}
export interface CountdownMark {
  readonly value: number;
  readonly kind: 'primary' | 'secondary';
}

const sideOf = (bet: Bet | undefined): 'back' | 'lay' | null => {
  const side = String(bet?.side ?? '').toLowerCase();
  return side === 'back' || side === 'lay' ? side : null;
};

/** Own unmatched bets per price, without those being cancelled. */
export function unmatchedMarks(byPrice: Readonly<Record<string, PriceOrders>> | undefined, cancelling: ReadonlySet<string>): Map<string, UnmatchedMark> {
  const marks = new Map<string, UnmatchedMark>();
  for (const [price, entry] of Object.entries(byPrice ?? {})) {
    const left = withoutCancellingBets(entry, cancelling);
    if (!(left.sumSizeRemaining > 0)) continue;
    marks.set(priceKey(price), { sum: left.sumSizeRemaining, side: sideOf(left.all[0] as Bet | undefined) });
  }
  return marks;
}

const placedAt = (bet: Bet): number | null => {
  const value = bet.placedDate;
  if (value === undefined || value === null || value === '') return null;
  const time = typeof value === 'number' ? value : Date.parse(String(value));
  return Number.isFinite(time) ? time : null;
};

/** The first-placed bet: the smallest date, the first of equal dates; a bet without a date never displaces another. */
function firstPlaced(bets: readonly Bet[]): Bet | undefined {
  let first: Bet | undefined;
  let firstAt: number | null = null;
  for (const bet of bets) {
    const at = placedAt(bet);
    if (first === undefined) {
      first = bet;
      firstAt = at;
    } else if (at !== null && (firstAt === null || at < firstAt)) {
      first = bet;
      firstAt = at;
    }
  }
  return first;
}

/** Queue figures: the money ahead of the first BACK bet is shown in the lay column, of the first LAY bet in the back column. */
export function queueMarks(byPrice: Readonly<Record<string, PriceOrders>> | undefined, formatDepth: (n: number) => string): Map<string, QueueMark> {
  const marks = new Map<string, QueueMark>();
  const text = (bet: Bet | undefined) => {
    const value = Number(bet?._internalToMatch);
    return Number.isFinite(value) && value > 0 ? formatDepth(value) : '';
  };
  for (const [price, entry] of Object.entries(byPrice ?? {})) {
    const lay = text(firstPlaced(entry.back ?? []));
    const back = text(firstPlaced(entry.lay ?? []));
    if (lay || back) marks.set(priceKey(price), { lay, back });
  }
  return marks;
}

const TRIGGER_HEX: Readonly<Record<string, readonly string[]>> = {
  red: ['#fca5a5', '#f87171', '#ef4444', '#dc2626'],
  green: ['#86efac', '#4ade80', '#22c55e', '#16a34a'],
  sky: ['#7dd3fc', '#38bdf8', '#0ea5e9', '#0284c7'],
  violet: ['#c4b5fd', '#a78bfa', '#8b5cf6', '#7c3aed'],
};
const HUE_BY_TYPE: Readonly<Record<string, string>> = { stop_loss: 'red', tick_offset: 'green', fill_kill: 'sky', suspended: 'violet' };
const SHADE_BY_STATUS: Readonly<Record<string, number>> = { WAITING_PARENT: 0, WAITING_MATCH: 1, WATCHING: 2, TRIGGERED: 3 };
const FINAL = new Set(['PLACED', 'CANCELLED', 'FAILED']);

export interface TriggerLike {
  readonly type: string;
  readonly status: string;
  readonly targetPrice: number | null;
  readonly displayableUntil?: number | null;
  readonly lastVisibleStatus?: string | null;
}

/** The canvas colour of a trigger; a final one still on show takes its last visible state. */
export function triggerHex(trigger: TriggerLike): string | null {
  const hues = TRIGGER_HEX[HUE_BY_TYPE[trigger.type] ?? ''];
  if (!hues) return null;
  let status = trigger.status;
  if (FINAL.has(status)) status = trigger.lastVisibleStatus && !FINAL.has(trigger.lastVisibleStatus) ? trigger.lastVisibleStatus : 'TRIGGERED';
  return hues[SHADE_BY_STATUS[status] ?? 2] ?? null;
}

/** The colour of the first trigger shown at each target price. */
export function triggerMarks(triggers: readonly TriggerLike[], now: number): Map<string, string> {
  const marks = new Map<string, string>();
  for (const trigger of triggers) {
    if (trigger.targetPrice === null || trigger.targetPrice === undefined) continue;
    if (FINAL.has(trigger.status) && !(typeof trigger.displayableUntil === 'number' && now < trigger.displayableUntil)) continue;
    const key = priceKey(trigger.targetPrice);
    if (marks.has(key)) continue;
    const colour = triggerHex(trigger);
    if (colour) marks.set(key, colour);
  }
  return marks;
}

/** This runner's countdowns by price: the window's store first, then the second store for prices left. */
export function countdownMarks(
  marketId: string, selectionId: string, primary: Readonly<Record<string, number>>, secondary: Readonly<Record<string, number>>,
): Map<string, CountdownMark> {
  const marks = new Map<string, CountdownMark>();
  const prefix = `${marketId}@@${selectionId}@@`;
  const take = (snapshot: Readonly<Record<string, number>>, kind: CountdownMark['kind']) => {
    for (const [key, value] of Object.entries(snapshot)) {
      if (!key.startsWith(prefix) || !(value > 0)) continue;
      const price = priceKey(key.slice(prefix.length));
      if (!marks.has(price)) marks.set(price, { value, kind });
    }
  };
  take(primary, 'primary');
  take(secondary, 'secondary');
  return marks;
}
