import { columnBlock, HIGH, HIGH_DEPTH, LOW, LOW_DEPTH, SUM, TALLEST, type Ladder, type LadderKit } from './ladder';
import { roundWithZero } from './numbers';
import type { Columns, Grid, GridEntry, LadderMap, PriceSummary, SideFractions } from './types';

/** Price summary without the grid, which is made only when read. */
export type SummaryCore = Omit<PriceSummary, 'grid'>;

const NO_HIGH = 0.01;
const NO_LOW = 1001;

const LAY = columnBlock('lay');
const BACK = columnBlock('back');
const TRADED = columnBlock('traded');

const fractions = (lay: number, back: number): SideFractions => {
  const total = lay + back;
  return total > 0 ? { lay: lay / total, back: back / total } : { lay: 0, back: 0 };
};

export interface SummaryKit {
  /** The summary of a ladder; parts equal to `previous` keep its objects. */
  summarise(full: Ladder, previous?: SummaryCore): SummaryCore;
  grid(full: Ladder): Grid;
  calculateHelpers(fullState: LadderMap, force?: boolean, previousGrid?: Grid): PriceSummary;
}

export function createSummaryKit(kit: LadderKit, prices: readonly number[]): SummaryKit {
  const keepColumns = (next: Columns, old: Columns | undefined): Columns =>
    old && old.lay === next.lay && old.back === next.back && old.traded === next.traded ? old : next;
  const keepSides = (next: SideFractions, old: SideFractions | undefined): SideFractions =>
    old && old.lay === next.lay && old.back === next.back ? old : next;

  function compute(full: Ladder, previous: SummaryCore | undefined): SummaryCore {
    const { stats } = full;
    const price = (offset: number, fallback: number) => {
      const position = stats[offset] as number;
      return position < 0 ? fallback : (prices[position] as number);
    };
    const highest = { lay: price(LAY + HIGH, NO_HIGH), back: price(BACK + HIGH, NO_HIGH), traded: price(TRADED + HIGH, NO_HIGH) };
    const secondHighest = {
      lay: price(LAY + HIGH + 1, NO_HIGH),
      back: price(BACK + HIGH + 1, NO_HIGH),
      traded: price(TRADED + HIGH + 1, NO_HIGH),
    };
    const lowest = { lay: price(LAY + LOW, NO_LOW), back: price(BACK + LOW, NO_LOW), traded: price(TRADED + LOW, NO_LOW) };
    const secondLowest = {
      lay: price(LAY + LOW + 1, NO_LOW),
      back: price(BACK + LOW + 1, NO_LOW),
      traded: price(TRADED + LOW + 1, NO_LOW),
    };
    const laySum = roundWithZero(stats[LAY + SUM] as number);
    const backSum = roundWithZero(stats[BACK + SUM] as number);
    return {
      highest: keepColumns(highest, previous?.highest),
      secondHighest: keepColumns(secondHighest, previous?.secondHighest),
      lowest: keepColumns(lowest, previous?.lowest),
      secondLowest: keepColumns(secondLowest, previous?.secondLowest),
      sum: keepColumns({ lay: laySum, back: backSum, traded: roundWithZero(stats[TRADED + SUM] as number) }, previous?.sum),
      tallest: keepColumns(
        { lay: stats[LAY + TALLEST] as number, back: stats[BACK + TALLEST] as number, traded: stats[TRADED + TALLEST] as number },
        previous?.tallest,
      ),
      // Weight of money: the three best levels each side, the highest offers to back against the lowest to lay.
      wom: keepSides(fractions(stats[LAY + HIGH_DEPTH] as number, stats[BACK + LOW_DEPTH] as number), previous?.wom),
      womTotal: keepSides(fractions(laySum, backSum), previous?.womTotal),
    };
  }

  const summarise = (full: Ladder, previous?: SummaryCore): SummaryCore =>
    (full.memo.summary ??= compute(full, previous)) as SummaryCore;

  function grid(full: Ladder, previous?: Grid): Grid {
    if (full.memo.grid) return full.memo.grid as Grid;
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
    for (let i = 0; i < prices.length; i++) {
      const level = kit.at(full, i);
      if (level === undefined) continue;
      const price = prices[i] as number;
      if (level.lay > 0) lay.push(layEntry(price, level.lay));
      if (level.back > 0) back.push(backEntry(price, level.back));
    }
    const built: Grid = {
      lowest: { lay, back },
      highest: { lay: lay.slice().reverse(), back: back.slice().reverse() },
    };
    full.memo.grid = built;
    return built;
  }

  return Object.freeze({
    summarise,
    grid: (full: Ladder) => grid(full),
    calculateHelpers(fullState: LadderMap, force = false, previousGrid?: Grid): PriceSummary {
      const full = kit.fromMap(fullState);
      if (force) {
        full.memo.summary = undefined;
        full.memo.grid = undefined;
      }
      return { ...summarise(full), grid: grid(full, previousGrid) };
    },
  });
}
