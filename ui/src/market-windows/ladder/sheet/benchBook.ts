import type { LadderMap } from '../../../market-data';
import type { LadderRunner } from '../model/ladderRows';
import { ladderPrices } from '../model/ladderPrices';
import { priceKey } from '../model/ladderRows';

/** A runner with money at every price around evens, moved by `step` so each call is a new book. */
export function benchRunner(step = 0): LadderRunner {
  const prices = ladderPrices(true);
  const centre = 100 + (step % 5);
  const fullState: Record<string, { lay: number; back: number; traded: number }> = {};
  prices.forEach((price, index) => {
    const distance = index - centre;
    fullState[priceKey(price)] = {
      lay: distance < 0 ? 50 + ((index * 37 + step) % 400) : 0,
      back: distance > 0 ? 50 + ((index * 53 + step) % 400) : 0,
      traded: Math.abs(distance) < 40 ? 10 + ((index * 11 + step) % 900) : 0,
    };
  });
  const best = (offset: number) => prices[centre + offset] as number;
  return {
    selectionId: '1',
    fullState: fullState as LadderMap,
    highest: { lay: best(-1), back: prices[prices.length - 1], traded: best(39) },
    lowest: { lay: prices[0], back: best(1), traded: best(-39) },
    sum: { lay: 40000, back: 90000, traded: 30000 },
    tallest: { lay: 449, back: 449, traded: 909 },
    grid: {
      highest: { lay: [-1, -2, -3].map((o) => ({ price: best(o), size: 100 })) },
      lowest: { back: [1, 2, 3].map((o) => ({ price: best(o), size: 100 })) },
    },
    wom: { lay: 0.45, back: 0.55 },
    lastPriceTraded: best(0),
    lastTradedHistory: Array.from({ length: 50 }, (_, i) => ({ value: best((i % 5) - 2), timestamp: 1000 - i })),
    activeOrders: { all: [], matched: [], unmatched: [], pending: [], unmatchedByPrice: {} },
  };
}
