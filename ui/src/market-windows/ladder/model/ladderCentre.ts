import { highestLayOf, lastTradedOf, lowestBackOf, type LadderRunner } from './ladderRows';

/** The price a ladder centres on, or null when the runner gives none. */
export function ladderCentrePrice(runner: LadderRunner | null | undefined): number | null {
  const highestLay = highestLayOf(runner);
  const lowestBack = lowestBackOf(runner);
  const layMoney = (runner?.sum?.lay ?? 0) > 0;
  const backMoney = (runner?.sum?.back ?? 0) > 0;
  if (layMoney && backMoney && highestLay !== null && lowestBack !== null) return (highestLay + lowestBack) / 2;
  const lastTraded = lastTradedOf(runner);
  if (lastTraded !== null) return lastTraded;
  if (layMoney && highestLay !== null) return highestLay;
  if (backMoney && lowestBack !== null) return lowestBack;
  return null;
}

/** The row nearest the centre price; the first of equally near rows wins. */
export function ladderCentreRowIndex(runner: LadderRunner | null | undefined, prices: readonly number[]): number {
  if (prices.length === 0) return -1;
  const centre = ladderCentrePrice(runner);
  if (centre === null) return Math.floor(prices.length / 2);
  let best = 0;
  let bestDistance = Infinity;
  for (let i = 0; i < prices.length; i++) {
    const distance = Math.abs((prices[i] as number) - centre);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

export interface CentreInput {
  readonly rowIndex: number;
  readonly rowHeight: number;
  readonly viewportHeight: number;
  readonly totalRows: number;
}

export function centreScrollTop({ rowIndex, rowHeight, viewportHeight, totalRows }: CentreInput): number {
  if (!(rowHeight > 0)) return 0;
  const content = totalRows * rowHeight;
  const wanted = rowIndex * rowHeight - (viewportHeight - rowHeight) / 2;
  return Math.min(Math.max(0, wanted), Math.max(0, content - viewportHeight));
}

export interface VisibleInput {
  readonly scrollTop: number;
  readonly viewportHeight: number;
  readonly rowHeight: number;
  readonly totalRows: number;
  readonly overscan?: number;
}

export function visibleRowRange({ scrollTop, viewportHeight, rowHeight, totalRows, overscan = 2 }: VisibleInput): { start: number; end: number } {
  if (!(rowHeight > 0)) return { start: 0, end: 0 };
  return {
    start: Math.max(0, Math.floor(scrollTop / rowHeight) - overscan),
    end: Math.min(totalRows, Math.ceil((scrollTop + viewportHeight) / rowHeight) + overscan),
  };
}
