import type { Ladder, LadderKit } from './ladder';
import type { Columns, Grid, GridEntry, LadderMap, PriceSummary, SideFractions } from './types';

/** Price summary without the grid, which is made only when read. */
export type SummaryCore = Omit<PriceSummary, 'grid'>;

const NO_HIGH = 0.01;
const NO_LOW = 1001;

const fractions = (lay: number, back: number): SideFractions => {
  const total = lay + back;
  return total > 0 ? { lay: lay / total, back: back / total } : { lay: 0, back: 0 };
};

export interface SummaryKit {
  summarise(full: Ladder): SummaryCore;
  grid(full: Ladder): Grid;
  calculateHelpers(fullState: LadderMap, force?: boolean, previousGrid?: Grid): PriceSummary;
}

export function createSummaryKit(kit: LadderKit, prices: readonly number[]): SummaryKit {
  const summaries = new WeakMap<Ladder, SummaryCore>();
  const grids = new WeakMap<Ladder, Grid>();

  function compute(full: Ladder): SummaryCore {
    let layHigh = NO_HIGH, layHigh2 = NO_HIGH, layLow = NO_LOW, layLow2 = NO_LOW, laySum = 0, layTall = 0;
    let backHigh = NO_HIGH, backHigh2 = NO_HIGH, backLow = NO_LOW, backLow2 = NO_LOW, backSum = 0, backTall = 0;
    let tradedHigh = NO_HIGH, tradedHigh2 = NO_HIGH, tradedLow = NO_LOW, tradedLow2 = NO_LOW, tradedSum = 0, tradedTall = 0;
    // The best three levels on each side: the highest lay sizes and the lowest back sizes.
    let lay1 = 0, lay2 = 0, lay3 = 0;
    let backBest = 0, backCount = 0;
    const { levels } = full;
    for (let i = full.low; i <= full.high; i++) {
      const level = levels[i];
      if (level === undefined) continue;
      const price = prices[i] as number;
      const { lay, back, traded } = level;
      if (lay > 0) {
        if (layLow === NO_LOW) layLow = price;
        else if (layLow2 === NO_LOW) layLow2 = price;
        layHigh2 = layHigh;
        layHigh = price;
        laySum += lay;
        if (lay > layTall) layTall = lay;
        lay3 = lay2;
        lay2 = lay1;
        lay1 = lay;
      }
      if (back > 0) {
        if (backLow === NO_LOW) backLow = price;
        else if (backLow2 === NO_LOW) backLow2 = price;
        backHigh2 = backHigh;
        backHigh = price;
        backSum += back;
        if (back > backTall) backTall = back;
        if (backCount < 3) {
          backBest += back;
          backCount++;
        }
      }
      if (traded > 0) {
        if (tradedLow === NO_LOW) tradedLow = price;
        else if (tradedLow2 === NO_LOW) tradedLow2 = price;
        tradedHigh2 = tradedHigh;
        tradedHigh = price;
        tradedSum += traded;
        if (traded > tradedTall) tradedTall = traded;
      }
    }
    const columns = (lay: number, back: number, traded: number): Columns => ({ lay, back, traded });
    return {
      highest: columns(layHigh, backHigh, tradedHigh),
      secondHighest: columns(layHigh2, backHigh2, tradedHigh2),
      lowest: columns(layLow, backLow, tradedLow),
      secondLowest: columns(layLow2, backLow2, tradedLow2),
      sum: columns(laySum, backSum, tradedSum),
      tallest: columns(layTall, backTall, tradedTall),
      wom: fractions(lay1 + lay2 + lay3, backBest),
      womTotal: fractions(laySum, backSum),
    };
  }

  function summarise(full: Ladder): SummaryCore {
    let summary = summaries.get(full);
    if (!summary) {
      summary = compute(full);
      summaries.set(full, summary);
    }
    return summary;
  }

  function grid(full: Ladder, previous?: Grid): Grid {
    const cached = grids.get(full);
    if (cached) return cached;
    const reuse = (list: readonly GridEntry[] | undefined) => {
      const byPrice = new Map<number, GridEntry>();
      for (const entry of list ?? []) byPrice.set(entry.price, entry);
      return (price: number, size: number): GridEntry => {
        const old = byPrice.get(price);
        return old && old.size === size ? old : { price, size };
      };
    };
    const layEntry = reuse(previous?.lowest.lay);
    const backEntry = reuse(previous?.lowest.back);
    const lay: GridEntry[] = [];
    const back: GridEntry[] = [];
    for (let i = full.low; i <= full.high; i++) {
      const level = full.levels[i];
      if (level === undefined) continue;
      const price = prices[i] as number;
      if (level.lay > 0) lay.push(layEntry(price, level.lay));
      if (level.back > 0) back.push(backEntry(price, level.back));
    }
    const built: Grid = {
      lowest: { lay, back },
      highest: { lay: lay.slice().reverse(), back: back.slice().reverse() },
    };
    grids.set(full, built);
    return built;
  }

  return Object.freeze({
    summarise,
    grid: (full: Ladder) => grid(full),
    calculateHelpers(fullState: LadderMap, force = false, previousGrid?: Grid): PriceSummary {
      const full = kit.fromMap(fullState);
      if (force) {
        summaries.delete(full);
        grids.delete(full);
      }
      return { ...summarise(full), grid: grid(full, previousGrid) };
    },
  });
}
