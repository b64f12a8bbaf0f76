// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { createTicks } from './ticks';

const ticks = createTicks();

describe('price list', () => {
  it('holds the 350 exchange prices from 1.01 to 1000', () => {
    expect(ticks.default).toHaveLength(350);
    expect(ticks.default[0]).toBe(1.01);
    expect(ticks.default[349]).toBe(1000);
    expect(ticks.reverse[0]).toBe(1000);
    expect(ticks.defaultStr.slice(-1)).toEqual(['1000']);
  });

  it.each([1.99, 2.98, 3.95, 5.9, 9.8, 19.5, 29, 48, 95, 990])(
    '%s is the last price of its band',
    (price) => {
      const index = ticks.default.indexOf(price);
      expect(index).toBeGreaterThanOrEqual(0);
      expect(ticks.getIncrement(price)).not.toBe(ticks.getIncrement(ticks.default[index + 1] as number));
    },
  );

  it('is strictly ascending, every step one band increment', () => {
    for (let i = 1; i < ticks.default.length; i++) {
      const step = (ticks.default[i] as number) - (ticks.default[i - 1] as number);
      expect(step).toBeCloseTo(ticks.getIncrement(ticks.default[i - 1] as number) as number, 9);
    }
  });

  it.each([
    [1.01, '1.01'],
    [2, '2.00'],
    [4, '4.0'],
    [20, '20'],
  ])('shows %s with its band decimals as %s', (price, text) => {
    expect(ticks.defaultStr[ticks.default.indexOf(price)]).toBe(text);
    expect(ticks.defaultObj[String(price)]).toBe(true);
  });

  it('hands out fresh copies and stays frozen', () => {
    const copy = ticks.create();
    copy.pop();
    expect(ticks.default).toHaveLength(350);
    expect(ticks.create(true)[1]).toBe('1.02');
    expect(Object.isFrozen(ticks)).toBe(true);
    expect(Object.isFrozen(ticks.default)).toBe(true);
  });
});

describe('snapping to the ladder', () => {
  it.each([
    [25.5, 0, 25],
    [105, 0, 100],
    [1.016, 0, 1.02],
    [2.01, 0, 2],
    [2.03, 0, 2.02],
    [1000, 1, 1000],
    [1.01, -1, 1.01],
    [1500, -3, 1000],
    [0.5, 4, 1.01],
    [2, 1, 2.02],
    [2, -1, 1.99],
    [990, 5, 1000],
    [1.05, -10, 1.01],
  ])('getTick(%s, %s) is %s', (price, offset, tick) => {
    expect(ticks.getTick(price, offset)).toBe(tick);
  });

  it.each([
    [3.975, 3.95],
    [4.05, 4],
    [7.7, 7.6],
  ])('closest tick of %s is the lower of two equally near, %s', (price, tick) => {
    expect(ticks.getClosestTick(price)).toBe(tick);
  });

  it.each([
    [1000, false],
    [2, 0.02],
    [1.01, 0.01],
    [999, 10],
    [1, false],
  ])('getIncrement(%s) is %s', (price, increment) => {
    expect(ticks.getIncrement(price)).toBe(increment);
  });

  it.each([
    [1.01, 1000, 349],
    [2, 1.99, 1],
    [3, 2, 50],
  ])('%s and %s are %s ticks apart', (a, b, steps) => {
    expect(ticks.getTickDifference(a, b)).toBe(steps);
    expect(ticks.getTickDifference(b, a)).toBe(steps);
  });

  it('bounds are 1.01 and 1000', () => {
    expect([ticks.getMinTick(), ticks.getMaxTick()]).toEqual([1.01, 1000]);
  });
});

describe('odds formats', () => {
  it.each([
    [1.5, '-200', '1/2', '66.67%'],
    [2, '100', '1/1', '50.00%'],
    [1.3, '-333.3', '3/10', '76.92%'],
    [1.01, '-10000', '1/100', '99.01%'],
    [3, '200', '2/1', '33.33%'],
    [1000, '99900', '999/1', '0.10%'],
  ])('%s is %s american, %s fractional, %s', (price, american, fractional, percentage) => {
    expect(ticks.displayOdds[price]).toEqual({
      american,
      fractional,
      percentage,
      decimal: ticks.defaultStr[ticks.default.indexOf(price)],
    });
  });

  it('keeps the converted lists aligned with the price list', () => {
    const at = ticks.default.indexOf(1.5);
    expect([ticks.americanOdds[at], ticks.percentageOdds[at], ticks.fractionedOdds[at]]).toEqual([
      '-200',
      '66.67%',
      '1/2',
    ]);
  });

  it.each([
    ['2.00', 'percentage', '50.00%'],
    [2.01, 'american', undefined],
    [2.5, 'unknown', 2.5],
    [2.5, undefined, '2.50'],
    ['3', 'fractional', '2/1'],
  ])('displayOddsWithType(%s, %s) is %s', (price, type, shown) => {
    expect(ticks.displayOddsWithType(price, type)).toBe(shown);
  });
});
