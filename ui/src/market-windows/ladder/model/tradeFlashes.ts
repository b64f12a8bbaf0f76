import { highestLayOf, isTickPrice, lastTradedOf, lowestBackOf, nearPrice, priceKey, type LadderRow, type LadderRunner } from './ladderRows';

export const TRADE_FLASH_MS = 750;

export type FlashSide = 'back' | 'lay';
export interface TradeFlash {
  readonly delta: string;
  readonly until: number;
  readonly side: FlashSide | null;
}

/** The side cell a trade at this row flashes on. */
export function tradeFlashSide({ row, runnerData }: { center?: unknown; row: Pick<LadderRow, 'price' | 'lay' | 'back'>; runnerData: LadderRunner | null | undefined }): FlashSide {
  const p = row.price;
  const b = lowestBackOf(runnerData);
  const l = highestLayOf(runnerData);
  const lastTraded = lastTradedOf(runnerData);
  const t = isTickPrice(lastTraded) ? lastTraded : null;
  const hasBack = row.back > 0;
  const hasLay = row.lay > 0;
  if (b !== null && nearPrice(p, b)) return 'lay';
  if (l !== null && nearPrice(p, l)) return 'back';
  if (hasBack && !hasLay) return 'lay';
  if (hasLay && !hasBack) return 'back';
  if (b !== null && l !== null && !nearPrice(b, l)) {
    if (b < l) {
      if (p <= b) return 'lay';
      if (p >= l) return 'back';
    } else {
      if (p >= b) return 'lay';
      if (p <= l) return 'back';
    }
    const toB = Math.abs(p - b);
    const toL = Math.abs(p - l);
    if (toB < toL) return 'lay';
    if (toL < toB) return 'back';
  }
  if (t !== null && b !== null && nearPrice(t, b)) return 'lay';
  if (t !== null && l !== null && nearPrice(t, l)) return 'back';
  if (hasBack) return 'lay';
  if (hasLay) return 'back';
  return 'lay';
}

export interface TradeDetector {
  /** Compares the rows' traded amounts with the last seen ones and records the flashes. */
  detect(rows: readonly LadderRow[], runner: LadderRunner | null | undefined, centeredTradedVolume: boolean, now: number): void;
  /** The flashes still running at `now`, by price key; the earliest expiry of those left. */
  live(now: number): { readonly flashes: ReadonlyMap<string, TradeFlash>; readonly nextExpiry: number | null };
  clear(): void;
}

export function createTradeDetector(): TradeDetector {
  // The traded amounts last seen, by row position; the prices they were seen at, to match rows up
  // by price when the price list changed. NaN: none seen.
  let seenPrices: number[] = [];
  let seenTraded = new Float64Array(0);
  const flashes = new Map<string, TradeFlash>();
  return {
    detect(rows, runner, centeredTradedVolume, now) {
      let aligned = seenPrices.length === rows.length;
      for (let i = 0; aligned && i < rows.length; i++) aligned = (rows[i] as LadderRow).price === seenPrices[i];
      let byPrice: Map<number, number> | null = null;
      if (!aligned) {
        byPrice = new Map();
        for (let i = 0; i < seenPrices.length; i++) byPrice.set(seenPrices[i] as number, seenTraded[i] as number);
        seenPrices = rows.map((row) => row.price);
        seenTraded = new Float64Array(rows.length);
      }
      for (let i = 0; i < rows.length; i++) {
        const row = rows[i] as LadderRow;
        const old = byPrice ? (byPrice.get(row.price) ?? Number.NaN) : (seenTraded[i] as number);
        seenTraded[i] = row.traded;
        if (Number.isNaN(old) || old === row.traded || !(row.traded > 0)) continue;
        const delta = (row.traded - old).toFixed(0);
        if (delta === '0' || delta === '-0') continue;
        const side = centeredTradedVolume ? tradeFlashSide({ row, runnerData: runner }) : null;
        flashes.set(priceKey(row.price), { delta, until: now + TRADE_FLASH_MS, side });
      }
    },
    live(now) {
      let nextExpiry: number | null = null;
      for (const [key, flash] of flashes) {
        if (flash.until <= now) flashes.delete(key);
        else if (nextExpiry === null || flash.until < nextExpiry) nextExpiry = flash.until;
      }
      return { flashes, nextExpiry };
    },
    clear() {
      seenPrices = [];
      seenTraded = new Float64Array(0);
      flashes.clear();
    },
  };
}

/** When a repaint should take the next flash off, or null when none is left. */
export const flashRepaintDelay = (nextExpiry: number | null, now: number) =>
  nextExpiry === null ? null : Math.max(16, nextExpiry - now + 8);
