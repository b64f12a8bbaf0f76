import type { Bet } from '../../market-data';

export type PillSide = 'back' | 'lay' | 'other';

export interface PillGroup {
  readonly key: string;
  readonly side: PillSide;
  readonly price: number;
  readonly amount: number;
  readonly bets: readonly Bet[];
}

export const sideOfBet = (bet: Bet): PillSide => {
  const side = String(bet.side ?? '').toLowerCase();
  return side === 'back' || side === 'lay' ? side : 'other';
};

const isBsp = (bet: Bet) => String(bet.orderType ?? '').toUpperCase().includes('ON_CLOSE');
const num = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : Number(value) || 0);

export const pillPrice = (bet: Bet, matched: boolean) => num(matched ? (bet.avgPriceMatched ?? bet.price) : bet.price);

export function pillAmount(bet: Bet, matched: boolean): number {
  if (!matched) return num(bet.sizeRemaining);
  if (isBsp(bet)) return num(bet.sizeMatched) > 0 ? num(bet.sizeMatched) : num(bet.bspLiability);
  return num(bet.sizeMatched);
}

const round2 = (value: number) => Math.round(value * 100) / 100;

/**
 * Pills of a bet list: unmatched bets grouped by runner, side and price (amounts summed, groups in
 * order of first appearance); matched bets one pill each.
 */
export function groupPills(bets: readonly Bet[], matched: boolean): PillGroup[] {
  if (matched) {
    return bets.map((bet, index) => ({
      key: String(bet.betId ?? bet.customerOrderRef ?? index),
      side: sideOfBet(bet),
      price: pillPrice(bet, true),
      amount: pillAmount(bet, true),
      bets: [bet],
    }));
  }
  const groups = new Map<string, { key: string; side: PillSide; price: number; amount: number; bets: Bet[] }>();
  for (const bet of bets) {
    const price = pillPrice(bet, false);
    const side = sideOfBet(bet);
    const key = `${bet.selectionId ?? ''}|${side}|${String(Math.round(price * 1_000_000))}`;
    const group = groups.get(key);
    if (group) {
      group.amount = round2(group.amount + pillAmount(bet, false));
      group.bets.push(bet);
    } else {
      groups.set(key, { key, side, price, amount: pillAmount(bet, false), bets: [bet] });
    }
  }
  return [...groups.values()];
}

const SECOND = 1000;
const MINUTE = 60 * SECOND;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** A bet's age: whole seconds, minutes, hours or days; empty without a placing date. */
export function betAge(bet: Bet, now: number): string {
  const placed = Date.parse(String(bet.placedDate ?? bet._placedDate ?? ''));
  if (!Number.isFinite(placed)) return '';
  const age = Math.max(0, now - placed);
  if (age < MINUTE) return `${Math.floor(age / SECOND)}s`;
  if (age < HOUR) return `${Math.floor(age / MINUTE)}m`;
  if (age < DAY) return `${Math.floor(age / HOUR)}h`;
  return `${Math.floor(age / DAY)}d`;
}

const placedAt = (bet: Bet, field: 'placedDate' | '_placedDate') => Date.parse(String(bet[field] ?? '')) || 0;

/** Newest first by the given date field. */
export const newestFirst = (bets: readonly Bet[], field: 'placedDate' | '_placedDate') =>
  [...bets].sort((a, b) => placedAt(b, field) - placedAt(a, field));
