import { createTicks } from '../../market-data';

const ticks = createTicks();

/** A price in the user's odds format; empty for no price. */
export function formatOdds(price: number | null | undefined, oddsType = 'decimal'): string {
  if (price === null || price === undefined || !Number.isFinite(price)) return '';
  return String(ticks.displayOddsWithType(price, oddsType) ?? price);
}
