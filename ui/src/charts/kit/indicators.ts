// Moving averages, Bollinger bands and MACD over candle closes; pure functions.

/** The MACD slow period: the warm-up a MACD needs before its first value. */
export const MACD_SLOW_PERIOD = 26;

export type Series = (number | null)[];

/** One candle's close for the indicators: null for an empty bucket, `real` for a traded candle. */
export interface IndicatorClose {
  readonly t: number;
  readonly close: number | null;
  readonly real: boolean;
}

const isFiniteNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** The mean of the last `period` values at each position; null while any of them is missing. */
export function sma(values: readonly (number | null)[], period: number): Series {
  if (!(period > 0)) return values.map(() => null);
  return values.map((_, index) => {
    if (index < period - 1) return null;
    let sum = 0;
    for (let k = index - period + 1; k <= index; k++) {
      const value = values[k];
      if (!isFiniteNumber(value)) return null;
      sum += value;
    }
    return sum / period;
  });
}

/** Population standard deviation of the window around each simple average. */
function deviations(values: readonly (number | null)[], middle: Series, period: number): Series {
  return middle.map((mean, index) => {
    if (mean === null) return null;
    let squares = 0;
    for (let k = index - period + 1; k <= index; k++) {
      const value = values[k];
      if (!isFiniteNumber(value)) return null;
      squares += (value - mean) ** 2;
    }
    return Math.sqrt(squares / period);
  });
}

/** How many real entries occur up to each position. */
function realCounts(closes: readonly IndicatorClose[]): number[] {
  let count = 0;
  return closes.map((close) => (close.real ? ++count : count));
}

function positionsByStart(closes: readonly IndicatorClose[]): Map<number, number> {
  return new Map(closes.map((close, index) => [close.t, index]));
}

/** Per period, the simple average at each candle start; null until `period` real candles occurred. */
export function movingAverages(
  closes: readonly IndicatorClose[],
  starts: readonly number[],
  periods: readonly number[],
): Record<number, Series> {
  const values = closes.map((close) => close.close);
  const counts = realCounts(closes);
  const at = positionsByStart(closes);
  const out: Record<number, Series> = {};
  for (const period of periods.filter((p) => Number.isFinite(p) && p > 0)) {
    const averages = sma(values, period);
    out[period] = starts.map((start) => {
      const index = at.get(start);
      return index === undefined || (counts[index] ?? 0) < period ? null : (averages[index] ?? null);
    });
  }
  return out;
}

export interface BollingerBands {
  readonly middle: Series;
  readonly upper: Series;
  readonly lower: Series;
}

/** Bands of `multiplier` population deviations around the simple average of `period` closes. */
export function bollingerBands(
  closes: readonly IndicatorClose[],
  starts: readonly number[],
  period = 20,
  multiplier = 2,
): BollingerBands {
  const values = closes.map((close) => close.close);
  const middle = sma(values, period);
  const spread = deviations(values, middle, period);
  const counts = realCounts(closes);
  const at = positionsByStart(closes);
  const bands = { middle: [] as Series, upper: [] as Series, lower: [] as Series };
  for (const start of starts) {
    const index = at.get(start);
    const mean = index === undefined ? null : (middle[index] ?? null);
    const deviation = index === undefined ? null : (spread[index] ?? null);
    if (index === undefined || mean === null || deviation === null || (counts[index] ?? 0) < period) {
      bands.middle.push(null);
      bands.upper.push(null);
      bands.lower.push(null);
    } else {
      bands.middle.push(mean);
      bands.upper.push(mean + multiplier * deviation);
      bands.lower.push(mean - multiplier * deviation);
    }
  }
  return bands;
}

/** Exponential average seeded with the mean of the first `period` finite values; gaps repeat it. */
export function ema(values: readonly (number | null)[], period: number): Series {
  if (!(period > 0)) return values.map(() => null);
  const factor = 2 / (period + 1);
  const out: Series = [];
  const seed: number[] = [];
  let average: number | null = null;
  for (const value of values) {
    if (average === null) {
      if (isFiniteNumber(value)) seed.push(value);
      if (seed.length === period) average = seed.reduce((a, b) => a + b, 0) / period;
      out.push(average);
    } else {
      if (isFiniteNumber(value)) average = value * factor + average * (1 - factor);
      out.push(average);
    }
  }
  return out;
}

export interface Macd {
  readonly macdLine: Series;
  readonly signalLine: Series;
  readonly histogram: Series;
}

/** MACD line (fast minus slow exponential average), its signal average and their difference. */
export function macd(closes: readonly (number | null)[], fast = 12, slow = MACD_SLOW_PERIOD, signal = 9): Macd {
  const values = closes.map((close) => (isFiniteNumber(close) ? close : Number.NaN));
  const fastLine = ema(values, fast);
  const slowLine = ema(values, slow);
  const line = values.map((_, i) => {
    const f = fastLine[i] ?? null;
    const s = slowLine[i] ?? null;
    return f === null || s === null ? Number.NaN : f - s;
  });
  const signalLine = ema(line, signal);
  const histogram = line.map((value, i) => {
    const s = signalLine[i] ?? null;
    return Number.isFinite(value) && s !== null ? value - s : null;
  });
  return { macdLine: line.map((value) => (Number.isFinite(value) ? value : null)), signalLine, histogram };
}
