import type { BatchItem } from '../engine/batch';
import type { Change } from '../engine/types';

const belongsTo = (change: Change, marketId: string) =>
  change !== null && typeof change === 'object' && (String(change.id) === marketId || String(change.marketId) === marketId);

/** The items without the changes of one market; raw line texts stay, the worker drops them. */
export function withoutMarket(items: readonly BatchItem[], marketId: string): BatchItem[] {
  const kept: BatchItem[] = [];
  for (const item of items) {
    if (typeof item === 'string') kept.push(item);
    else if (Array.isArray(item)) {
      if (!item.some((change) => belongsTo(change as Change, marketId))) kept.push(item);
    } else if (!belongsTo(item as Change, marketId)) kept.push(item);
  }
  return kept;
}

/** Releases a removed market's large parts in place, so their memory goes at once. */
export function stripMarket(market: Record<string, unknown>): void {
  const runners = market.runners;
  if (Array.isArray(runners)) {
    for (const runner of runners) {
      if (runner && typeof runner === 'object' && !Object.isFrozen(runner)) {
        delete (runner as Record<string, unknown>).grid;
        delete (runner as Record<string, unknown>).metadata;
        delete (runner as Record<string, unknown>).activeOrders;
      }
    }
  }
  if (Object.isFrozen(market)) return;
  delete market.runners;
  delete market.event;
  delete market.marketBalance;
  delete market.marketDefinition;
}
