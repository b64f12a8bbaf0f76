import { columnBlock, HIGH, HIGH_DEPTH, LOW, LOW_DEPTH, SUM, TALLEST, type Ladder, type LadderKit } from './ladder';
import { roundWithZero } from './numbers';
import type { Columns, Grid, GridEntry, LadderMap, PriceSummary, SideFractions } from './types';

/** Price summary without the grid, which is made only when read. */
export type SummaryCore = Omit<PriceSummary, 'grid'>;

/** The summary's parts, as a runner record holds them. */
export const SUMMARY_PARTS = ['highest', 'secondHighest', 'lowest', 'secondLowest', 'sum', 'tallest', 'wom', 'womTotal'] as const;

const NO_HIGH = 0.01;
const NO_LOW = 1001;

const LAY = columnBlock('lay');
const BACK = columnBlock('back');
const TRADED = columnBlock('traded');

// Where each part lies in the stats, worked out once: read from the import at every summary,
// each offset was a getter call under the module runner that the replay command and the
// benchmarks run in.
const LAY_HIGH = LAY + HIGH;
const BACK_HIGH = BACK + HIGH;
const TRADED_HIGH = TRADED + HIGH;
const LAY_LOW = LAY + LOW;
const BACK_LOW = BACK + LOW;
const TRADED_LOW = TRADED + LOW;
const LAY_SUM = LAY + SUM;
const BACK_SUM = BACK + SUM;
const TRADED_SUM = TRADED + SUM;
const LAY_TALLEST = LAY + TALLEST;
const BACK_TALLEST = BACK + TALLEST;
const TRADED_TALLEST = TRADED + TALLEST;
const LAY_HIGH_DEPTH = LAY + HIGH_DEPTH;
const BACK_LOW_DEPTH = BACK + LOW_DEPTH;

export interface SummaryKit {
  /** The summary of a ladder; parts equal to `previous` keep its objects. */
  summarise(full: Ladder, previous?: SummaryCore): SummaryCore;
  /** Keeps `previous` for the ladder's summary, made when first read. */
  later(full: Ladder, previous: SummaryCore | undefined): void;
  /** The ladder's summary if made, else the one it will keep parts of. */
  latest(full: Ladder): SummaryCore | undefined;
  grid(full: Ladder): Grid;
  calculateHelpers(fullState: LadderMap, force?: boolean, previousGrid?: Grid): PriceSummary;
}

export function createSummaryKit(kit: LadderKit, prices: readonly number[]): SummaryKit {
  // Each part is compared with the previous one before it is made: most changes move one level
  // and leave most parts as they were, and the objects not made are garbage not collected.
  const columns = (lay: number, back: number, traded: number, old: Columns | undefined): Columns =>
    old && old.lay === lay && old.back === back && old.traded === traded ? old : { lay, back, traded };
  const sides = (lay: number, back: number, old: SideFractions | undefined): SideFractions => {
    const total = lay + back;
    const layShare = total > 0 ? lay / total : 0;
    const backShare = total > 0 ? back / total : 0;
    return old && old.lay === layShare && old.back === backShare ? old : { lay: layShare, back: backShare };
  };

  // The tick table unfrozen, as a frozen array's reads were a third of the summary's time.
  const tickPrices = Float64Array.from(prices);
  // A plain function, not a closure over the stats made for each summary.
  const price = (stats: readonly number[], offset: number, fallback: number) => {
    const position = stats[offset] as number;
    return position < 0 ? fallback : (tickPrices[position] as number);
  };

  function compute(full: Ladder, previous: SummaryCore | undefined): SummaryCore {
    const { stats } = full;
    const laySum = roundWithZero(stats[LAY_SUM] as number);
    const backSum = roundWithZero(stats[BACK_SUM] as number);
    return {
      highest: columns(price(stats, LAY_HIGH, NO_HIGH), price(stats, BACK_HIGH, NO_HIGH), price(stats, TRADED_HIGH, NO_HIGH), previous?.highest),
      secondHighest: columns(
        price(stats, LAY_HIGH + 1, NO_HIGH),
        price(stats, BACK_HIGH + 1, NO_HIGH),
        price(stats, TRADED_HIGH + 1, NO_HIGH),
        previous?.secondHighest,
      ),
      lowest: columns(price(stats, LAY_LOW, NO_LOW), price(stats, BACK_LOW, NO_LOW), price(stats, TRADED_LOW, NO_LOW), previous?.lowest),
      secondLowest: columns(
        price(stats, LAY_LOW + 1, NO_LOW),
        price(stats, BACK_LOW + 1, NO_LOW),
        price(stats, TRADED_LOW + 1, NO_LOW),
        previous?.secondLowest,
      ),
      sum: columns(laySum, backSum, roundWithZero(stats[TRADED_SUM] as number), previous?.sum),
      tallest: columns(stats[LAY_TALLEST] as number, stats[BACK_TALLEST] as number, stats[TRADED_TALLEST] as number, previous?.tallest),
      // Weight of money: the three best levels each side, the highest offers to back against the lowest to lay.
      wom: sides(stats[LAY_HIGH_DEPTH] as number, stats[BACK_LOW_DEPTH] as number, previous?.wom),
      womTotal: sides(laySum, backSum, previous?.womTotal),
    };
  }

  function summarise(full: Ladder, previous?: SummaryCore): SummaryCore {
    const { memo } = full;
    if (memo.summary === undefined) {
      memo.summary = compute(full, previous ?? (memo.previous as SummaryCore | undefined));
      memo.previous = undefined;
    }
    return memo.summary as SummaryCore;
  }

  function later(full: Ladder, previous: SummaryCore | undefined) {
    if (full.memo.summary === undefined && previous !== undefined) full.memo.previous = previous;
  }

  const latest = (full: Ladder) => (full.memo.summary ?? full.memo.previous) as SummaryCore | undefined;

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
    later,
    latest,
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
