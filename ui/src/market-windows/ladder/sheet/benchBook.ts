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

/** `count` books, each the one before with a few levels near the best prices changed and now and
 * then a trade, as the exchange's deltas move a runner. */
export function benchDeltaBooks(count: number): LadderRunner[] {
  const prices = ladderPrices(true);
  const books: LadderRunner[] = [benchRunner()];
  for (let step = 1; step < count; step++) {
    const last = books[step - 1] as LadderRunner;
    const fullState = { ...(last.fullState as Record<string, { lay: number; back: number; traded: number }>) };
    for (let k = 0; k < 3; k++) {
      const index = 100 + (((step * 7 + k * 3) % 13) - 6);
      const key = priceKey(prices[index] as number);
      const level = fullState[key] ?? { lay: 0, back: 0, traded: 0 };
      const money = 50 + ((step * 31 + k * 17) % 400);
      fullState[key] = index < 100 ? { ...level, lay: money } : index > 100 ? { ...level, back: money } : level;
    }
    if (step % 4 === 0) {
      const key = priceKey(prices[100] as number);
      const level = fullState[key] ?? { lay: 0, back: 0, traded: 0 };
      fullState[key] = { ...level, traded: level.traded + 2 };
    }
    books.push({ ...last, fullState: fullState as LadderMap });
  }
  return books;
}
