import type { ExitMap, GridEntry, LadderMap, PriceLevel } from '../../../market-data';

/** What the ladder reads of a runner; the live `RunnerState` fits it. */
export interface LadderRunner {
  readonly selectionId?: string | number;
  readonly fullState?: LadderMap | null;
  readonly state?: LadderMap | null;
  readonly highest?: { readonly lay?: number; readonly back?: number; readonly traded?: number } | null;
  readonly lowest?: { readonly lay?: number; readonly back?: number; readonly traded?: number } | null;
  readonly sum?: { readonly lay?: number; readonly back?: number; readonly traded?: number } | null;
  readonly tallest?: { readonly lay?: number; readonly back?: number; readonly traded?: number } | null;
  readonly grid?: { readonly highest?: { readonly lay?: readonly GridEntry[] }; readonly lowest?: { readonly back?: readonly GridEntry[] } } | null;
  readonly wom?: { readonly lay?: number; readonly back?: number } | null;
  readonly lastPriceTraded?: number;
  readonly ltp?: unknown;
  readonly lastTradedHistory?: readonly { readonly value: number; readonly timestamp?: number }[];
  readonly activeOrders?: unknown;
  readonly _firstMatchedBet?: unknown;
}

export interface LadderRow {
  readonly price: number;
  /** Money in the lay column: the level's `lay`, which the stream fills from `atb`. */
  readonly lay: number;
  /** Money in the back column: the level's `back`, filled from `atl`. */
  readonly back: number;
  readonly traded: number;
  readonly hasLay: boolean;
  readonly hasBack: boolean;
  readonly isLastTraded: boolean;
  readonly isInsideLay: boolean;
  readonly isInsideBack: boolean;
  readonly isFirst3Lay: boolean;
  readonly isFirst3Back: boolean;
  readonly pnl: number | null;
}

const MIN_TICK = 1.01;
const MAX_TICK = 1000;
const NEAR = 0.0001;

const finite = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/** A price the exchange's tick range holds; the summary uses 0.01 and 1001 for none. */
export const isTickPrice = (value: unknown): value is number =>
  typeof value === 'number' && Number.isFinite(value) && value >= MIN_TICK - NEAR && value <= MAX_TICK + NEAR;

export const nearPrice = (a: number, b: number) => Math.abs(a - b) <= NEAR;

/** The price's key in a ladder map and in the overlays: its shortest decimal text. */
export const priceKey = (price: number | string) => String(Number(price));

export function runnerLadder(runner: LadderRunner | null | undefined): LadderMap {
  return runner?.fullState ?? runner?.state ?? EMPTY;
}
const EMPTY: LadderMap = Object.freeze({});

export function lastTradedOf(runner: LadderRunner | null | undefined): number | null {
  const value = runner?.lastPriceTraded ?? runner?.ltp;
  const price = typeof value === 'string' ? Number(value) : value;
  return typeof price === 'number' && Number.isFinite(price) && price > 0 ? price : null;
}

export const highestLayOf = (runner: LadderRunner | null | undefined) => {
  const price = runner?.highest?.lay;
  return isTickPrice(price) ? price : null;
};
export const lowestBackOf = (runner: LadderRunner | null | undefined) => {
  const price = runner?.lowest?.back;
  return isTickPrice(price) ? price : null;
};

const firstThree = (entries: readonly GridEntry[] | undefined): readonly number[] =>
  (entries ?? []).slice(0, 3).map((entry) => entry.price);

function among(prices: readonly number[], price: number): boolean {
  for (const entry of prices) if (nearPrice(entry, price)) return true;
  return false;
}

export interface BuildRowsOptions {
  readonly exitPnLByPrice?: ExitMap | 0 | null;
  /** The rows of an earlier build: a row that comes out the same is that row's object again. */
  readonly previous?: readonly LadderRow[] | null;
}


// The ladders share a few price lists; their keys are worked out once per list.
const keysOf = new WeakMap<readonly number[], readonly string[]>();
export function priceKeys(prices: readonly number[]): readonly string[] {
  let keys = keysOf.get(prices);
  if (!keys) {
    keys = prices.map(priceKey);
    keysOf.set(prices, keys);
  }
  return keys;
}

/** One row per price, in the order of `prices`. */
export function buildLadderRows(runner: LadderRunner | null | undefined, prices: readonly number[], { exitPnLByPrice, previous }: BuildRowsOptions = {}): LadderRow[] {
  if (prices.length === 0) return [];
  const ladder = runnerLadder(runner);
  const highestLay = highestLayOf(runner);
  const lowestBack = lowestBackOf(runner);
  const lastTraded = lastTradedOf(runner);
  const bestLay = firstThree(runner?.grid?.highest?.lay);
  const bestBack = firstThree(runner?.grid?.lowest?.back);
  const exits = exitPnLByPrice || null;
  const keys = priceKeys(prices);
  const rows = new Array<LadderRow>(prices.length);
  for (let i = 0; i < prices.length; i++) {
    const price = prices[i] as number;
    const key = keys[i] as string;
    const level: PriceLevel | undefined = ladder[key];
    const lay = finite(level?.lay);
    const back = finite(level?.back);
    const exit = exits ? exits[key] : undefined;
    const traded = finite(level?.traded);
    const isLastTraded = lastTraded !== null && lastTraded === price;
    const isInsideLay = highestLay !== null && price <= highestLay;
    const isInsideBack = lowestBack !== null && price >= lowestBack;
    const isFirst3Lay = among(bestLay, price);
    const isFirst3Back = among(bestBack, price);
    const pnl = typeof exit === 'number' && Number.isFinite(exit) ? exit : null;
    const before = previous?.[i];
    rows[i] = before !== undefined && before.price === price && before.lay === lay && before.back === back && before.traded === traded
      && before.isLastTraded === isLastTraded && before.isInsideLay === isInsideLay && before.isInsideBack === isInsideBack
      && before.isFirst3Lay === isFirst3Lay && before.isFirst3Back === isFirst3Back && Object.is(before.pnl, pnl)
      ? before
      : { price, lay, back, traded, hasLay: lay > 0, hasBack: back > 0, isLastTraded, isInsideLay, isInsideBack, isFirst3Lay, isFirst3Back, pnl };
  }
  return rows;
}
