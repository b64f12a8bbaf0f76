import { describe, expect, it } from 'vitest';
import { bollingerBands, ema, macd, movingAverages, sma, type IndicatorClose } from './indicators';

const closesOf = (values: (number | null)[], realFrom = 0): IndicatorClose[] =>
  values.map((close, i) => ({ t: i * 1000, close, real: close !== null && i >= realFrom }));
const startsOf = (closes: IndicatorClose[]) => closes.map((c) => c.t);

describe('simple and exponential averages', () => {
  it.each([
    [[1, 2, 3, 4], 2, [null, 1.5, 2.5, 3.5]],
    [[1, Number.NaN, 3, 4], 2, [null, null, null, 3.5]],
    [[1, 2, 3], 0, [null, null, null]],
  ])('sma of %j over %d', (values, period, expected) => {
    expect(sma(values, period)).toEqual(expected);
  });

  it('ema seeds with the mean of its first period values, then smooths', () => {
    // factor 2 / 4 = 0.5; seed mean(1, 2, 3) = 2; then 4 x 0.5 + 2 x 0.5 = 3; 8 x 0.5 + 3 x 0.5 = 5.5.
    expect(ema([1, 2, 3, 4, 8], 3)).toEqual([null, null, 2, 3, 5.5]);
    expect(ema([1, Number.NaN, 2, 3, Number.NaN, 5], 3)).toEqual([null, null, null, 2, 2, 3.5]);
    expect(ema([7, 7, 7, 7, 7], 3)).toEqual([null, null, 7, 7, 7]);
  });
});

describe('Bollinger bands 20 / 2 sigma', () => {
  const ramp = Array.from({ length: 21 }, (_, i) => i + 1);
  // Population deviation of 20 consecutive integers: sqrt((20^2 - 1) / 12) = sqrt(33.25).
  const sigma = Math.sqrt(33.25);

  it('are null until 20 closes, then the mean plus and minus two population deviations', () => {
    const closes = closesOf(ramp);
    const bands = bollingerBands(closes, startsOf(closes));
    expect(bands.middle.slice(0, 19)).toEqual(Array(19).fill(null));
    expect(bands.middle[19]).toBeCloseTo(10.5, 10);
    expect(bands.upper[19]).toBeCloseTo(10.5 + 2 * sigma, 10);
    expect(bands.lower[19]).toBeCloseTo(10.5 - 2 * sigma, 10);
    expect(bands.middle[20]).toBeCloseTo(11.5, 10);
    expect(bands.upper[20]).toBeCloseTo(11.5 + 2 * sigma, 10);
  });

  it('of a constant series have zero width', () => {
    const closes = closesOf(Array(25).fill(2.5));
    const bands = bollingerBands(closes, startsOf(closes));
    expect(bands.upper[24]).toBe(2.5);
    expect(bands.lower[24]).toBe(2.5);
  });

  it('wait for 20 real candles: flat carries count in the window but not as real', () => {
    const closes = closesOf(Array(21).fill(3), 2);
    const bands = bollingerBands(closes, startsOf(closes));
    expect(bands.middle[19]).toBeNull();
    expect(bands.middle[20]).toBeNull();
    const more = closesOf(Array(22).fill(3), 2);
    expect(bollingerBands(more, startsOf(more)).middle[21]).toBe(3);
  });

  it('a gap in the window gives no band; a start without a close gives null', () => {
    const values: (number | null)[] = ramp.slice(0, 20);
    values[5] = null;
    const closes = closesOf(values);
    expect(bollingerBands(closes, [19_000, 99_000]).middle).toEqual([null, null]);
  });

  it('moving averages follow the candle starts and their real count', () => {
    const closes = closesOf([1, 2, 3, 4]);
    expect(movingAverages(closes, [3000, 1000, 5000], [2, 0, -1])).toEqual({ 2: [3.5, 1.5, null] });
  });
});

describe('MACD 12 / 26 / 9', () => {
  // 26 closes at 10, then 36 for good: the fast average closes the gap by 11/13 each step and
  // the slow one by 25/27, so MACD after j steps is 26 x ((25/27)^j - (11/13)^j).
  const closes = [...Array(26).fill(10), ...Array(14).fill(36)];
  const handMacd = (j: number) => 26 * ((25 / 27) ** j - (11 / 13) ** j);
  const result = macd(closes);

  it('has no value before 26 closes, then the hand-computed line', () => {
    expect(result.macdLine.slice(0, 25)).toEqual(Array(25).fill(null));
    for (let j = 0; j < 15; j++) expect(result.macdLine[25 + j]).toBeCloseTo(handMacd(j), 10);
    expect(result.macdLine[26]).toBeCloseTo(56 / 27, 10);
  });

  it('seeds the signal with the mean of the first nine MACD values, then smooths by 0.2', () => {
    expect(result.signalLine.slice(0, 33)).toEqual(Array(33).fill(null));
    const seed = Array.from({ length: 9 }, (_, j) => handMacd(j)).reduce((a, b) => a + b, 0) / 9;
    expect(result.signalLine[33]).toBeCloseTo(seed, 10);
    const next = handMacd(9) * 0.2 + seed * 0.8;
    expect(result.signalLine[34]).toBeCloseTo(next, 10);
    expect(result.histogram[32]).toBeNull();
    expect(result.histogram[33]).toBeCloseTo(handMacd(8) - seed, 10);
    expect(result.histogram[34]).toBeCloseTo(handMacd(9) - next, 10);
  });

  it('of 34 constant closes has its first signal at the last position; gaps carry the averages', () => {
    const flat = macd(Array(34).fill(4));
    expect(flat.signalLine[32]).toBeNull();
    expect(flat.signalLine[33]).toBe(0);
    expect(macd(Array(25).fill(4)).macdLine.every((v) => v === null)).toBe(true);
    const gapped = macd([...Array(26).fill(4), null, 4]);
    expect(gapped.macdLine.slice(25)).toEqual([0, 0, 0]);
  });
});
