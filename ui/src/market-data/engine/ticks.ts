import { roundWithZero } from './numbers';

export interface TickBand {
  readonly low: number;
  readonly high: number;
  readonly increment: number;
  readonly decimals: number;
}

export type OddsType = 'decimal' | 'fractional' | 'percentage' | 'american';

export type OddsTexts = Readonly<Record<OddsType, string>>;

export interface Ticks {
  create(asText?: false): number[];
  create(asText: true): string[];
  getMaxTick(): number;
  getMinTick(): number;
  getClosestTick(price: number): number;
  getTick(price: number, offset?: number): number;
  getIncrement(price: number): number | false;
  getTickDifference(a: number, b: number): number;
  displayOddsWithType(price: number | string, type?: string): string | number | undefined;
  readonly default: readonly number[];
  readonly defaultStr: readonly string[];
  readonly defaultObj: Readonly<Record<string, true>>;
  readonly reverse: readonly number[];
  readonly reverseStr: readonly string[];
  readonly config: readonly TickBand[];
  readonly displayOdds: Readonly<Record<string, OddsTexts>>;
  readonly americanOdds: readonly string[];
  readonly percentageOdds: readonly string[];
  readonly fractionedOdds: readonly string[];
}

const band = (low: number, high: number, increment: number, decimals: number): TickBand =>
  Object.freeze({ low, high, increment, decimals });

const config: readonly TickBand[] = Object.freeze([
  band(1.01, 2, 0.01, 2),
  band(2, 3, 0.02, 2),
  band(3, 4, 0.05, 2),
  band(4, 6, 0.1, 1),
  band(6, 10, 0.2, 1),
  band(10, 20, 0.5, 1),
  band(20, 30, 1, 0),
  band(30, 50, 2, 0),
  band(50, 100, 5, 0),
  band(100, 1000, 10, 0),
]);

const MIN_TICK = 1.01;
const MAX_TICK = 1000;
// Float noise must not break a tie: 7.7 lies exactly between 7.6 and 7.8.
const TIE_TOLERANCE = 1e-9;
const ODDS_TYPES: ReadonlySet<string> = new Set(['decimal', 'fractional', 'percentage', 'american']);

function gcd(a: number, b: number): number {
  let x = Math.abs(a);
  let y = Math.abs(b);
  while (y) [x, y] = [y, x % y];
  return x;
}

export function americanOdds(price: number): string {
  const raw = price < 2 ? -100 / (price - 1) : (price - 1) * 100;
  return String(roundWithZero(raw + Number.EPSILON, 1));
}

export function percentageOdds(price: number): string {
  return `${(100 / price).toFixed(2)}%`;
}

export function fractionalOdds(price: number): string {
  const numerator = Math.round((price - 1) * 100);
  const divisor = gcd(numerator, 100) || 1;
  return `${numerator / divisor}/${100 / divisor}`;
}

export function createTicks(): Ticks {
  const prices: number[] = [];
  const texts: string[] = [];
  for (const { low, high, increment, decimals } of config) {
    const steps = Math.floor((high - low) / increment);
    for (let k = 0; k < steps; k++) {
      const price = roundWithZero(low + k * increment, 2);
      prices.push(price);
      texts.push(price.toFixed(decimals));
    }
  }
  prices.push(MAX_TICK);
  texts.push(String(MAX_TICK));

  const defaultObj: Record<string, true> = {};
  const displayOdds: Record<string, OddsTexts> = {};
  const american: string[] = [];
  const percentage: string[] = [];
  const fractioned: string[] = [];
  prices.forEach((price, index) => {
    const entry = Object.freeze({
      american: americanOdds(price),
      percentage: percentageOdds(price),
      fractional: fractionalOdds(price),
      decimal: texts[index] as string,
    });
    defaultObj[price] = true;
    displayOdds[price] = entry;
    american.push(entry.american);
    percentage.push(entry.percentage);
    fractioned.push(entry.fractional);
  });

  const closestIndex = (price: number): number => {
    let best = 0;
    let bestDistance = Math.abs((prices[0] as number) - price);
    for (let i = 1; i < prices.length; i++) {
      const distance = Math.abs((prices[i] as number) - price);
      if (distance < bestDistance - TIE_TOLERANCE) {
        best = i;
        bestDistance = distance;
      }
    }
    return best;
  };
  const at = (index: number): number => prices[index] as number;

  function create(asText?: false): number[];
  function create(asText: true): string[];
  function create(asText = false): number[] | string[] {
    return asText ? texts.slice() : prices.slice();
  }

  return Object.freeze({
    create,
    getMaxTick: () => MAX_TICK,
    getMinTick: () => MIN_TICK,
    getClosestTick: (price: number) => at(closestIndex(price)),
    getTick(price: number, offset = 0) {
      if (price > MAX_TICK) return MAX_TICK;
      if (price < MIN_TICK) return MIN_TICK;
      const index = closestIndex(roundWithZero(price, 2)) + offset;
      return at(Math.min(prices.length - 1, Math.max(0, index)));
    },
    getIncrement(price: number) {
      const found = config.find(({ low, high }) => low <= price && price < high);
      return found ? found.increment : false;
    },
    getTickDifference: (a: number, b: number) => Math.abs(closestIndex(a) - closestIndex(b)),
    displayOddsWithType(price: number | string, type = 'decimal') {
      if (!ODDS_TYPES.has(type)) return price;
      return displayOdds[Number(price)]?.[type as OddsType];
    },
    default: Object.freeze(prices),
    defaultStr: Object.freeze(texts),
    defaultObj: Object.freeze(defaultObj),
    reverse: Object.freeze(prices.slice().reverse()),
    reverseStr: Object.freeze(texts.slice().reverse()),
    config,
    displayOdds: Object.freeze(displayOdds),
    americanOdds: Object.freeze(american),
    percentageOdds: Object.freeze(percentage),
    fractionedOdds: Object.freeze(fractioned),
  });
}
