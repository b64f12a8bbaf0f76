import type { Ladder, LadderKit } from './ladder';
import { withUnmatched } from './orders';
import { isLaySide } from './sides';
import type { ActiveOrders, Bet } from './types';

/**
 * Money ahead of an unmatched bet at its price. It shrinks by what trades there and never
 * exceeds what the bet's own column shows; any match puts the bet at the front.
 */
export function queuePosition(kit: LadderKit, bet: Bet, full: Ladder, previous: Ladder | null): number {
  if ((bet.sizeMatched ?? 0) > 0 || bet.price === undefined) return 0;
  const now = kit.level(full, bet.price);
  const column = isLaySide(bet.side) ? 'lay' : 'back';
  const shown = now?.[column] ?? 0;
  const before = previous ? kit.level(previous, bet.price) : undefined;
  const tradedSince = previous ? Math.max(0, (now?.traded ?? 0) - (before?.traded ?? 0)) : 0;
  const empty = full.size === 0;
  const known = bet._internalToMatch;
  let position: number;
  if (known !== undefined) {
    position = known - tradedSince;
    if (!empty) position = Math.min(position, shown);
  } else if (empty) {
    position = 0;
  } else if (!previous) {
    position = shown;
  } else {
    position = Math.min(tradedSince > 0 ? (before?.[column] ?? 0) - tradedSince : shown, shown);
  }
  return Math.max(0, position);
}

/** The orders with fresh queue positions; the same object when no position moved. */
export function withQueuePositions(kit: LadderKit, orders: ActiveOrders, full: Ladder, previous: Ladder | null): ActiveOrders {
  if (!orders.unmatched.length) return orders;
  let moved = false;
  const unmatched = orders.unmatched.map((bet) => {
    const position = queuePosition(kit, bet, full, previous);
    if (position === bet._internalToMatch) return bet;
    moved = true;
    return { ...bet, _internalToMatch: position };
  });
  return moved ? withUnmatched(orders, unmatched) : orders;
}
