import { describe, expect, it } from 'vitest';
import { createClockSkewTracker, formatSkewAmount, sampleServerDate, watchSkew, type SkewEstimate, type SkewWatch } from './clockSkew';

const T0 = 1_700_000_000_000;
const MIN = 60_000;

function tracked(samples: readonly (readonly [number, number])[]) {
  const tracker = createClockSkewTracker();
  for (const [at, difference] of samples) tracker.sample(difference, { now: T0 + at });
  return tracker;
}

describe('the clock-skew estimate', () => {
  it.each([
    ['two samples only', [[0, 5000], [10_000, 5000]]],
    ['samples spread over 4 s', [[0, 5000], [2000, 5000], [4000, 5000]]],
    ['no samples', []],
  ] as const)('%s give none', (_, samples) => {
    expect(tracked(samples).estimate({ now: T0 + 20_000 })).toBeNull();
  });

  it('three samples a little over three minutes ahead give their lowest less the floor, tier ahead', () => {
    const tracker = tracked([[0, 3 * MIN + 900], [3000, 3 * MIN + 400], [6000, 3 * MIN + 700]]);
    expect(tracker.estimate({ now: T0 + 10_000 })).toEqual({ offsetMs: 3 * MIN + 300, samples: 3, spanMs: 6000, ageMs: 4000, tier: 'ahead' });
  });

  it.each([
    [-1000, 'behind'],
    [-999, 'ok'],
    [9999, 'ok'],
    [10_000, 'ahead'],
  ])('an offset of %i ms is %s', (offset, tier) => {
    const tracker = tracked([[0, offset + 100], [3000, offset + 100], [6000, offset + 100]]);
    expect(tracker.estimate({ now: T0 + 6000 })?.tier).toBe(tier);
  });

  it('ignores differences that are not finite or beyond a year', () => {
    const tracker = tracked([[0, Number.NaN], [1, Number.POSITIVE_INFINITY], [2, 366 * 24 * 3600 * 1000], [0, 500], [3000, 500], [6000, 500]]);
    expect(tracker.estimate({ now: T0 + 6000 })).toMatchObject({ offsetMs: 400, samples: 3 });
  });

  it('keeps the lower minimum of the current and previous half windows, and forgets older ones', () => {
    const tracker = tracked([[0, 1000], [3000, 1000], [6000, 1000], [160_000, 5000], [170_000, 5000]]);
    expect(tracker.estimate({ now: T0 + 170_000 })?.offsetMs).toBe(900);
    tracker.sample(5000, { now: T0 + 320_000 });
    expect(tracker.estimate({ now: T0 + 320_000 })?.offsetMs).toBe(4900);
  });

  it('starts again when the clock goes back', () => {
    const tracker = tracked([[0, 1000], [3000, 1000], [6000, 1000]]);
    tracker.sample(2000, { now: T0 + 1000 });
    expect(tracker.estimate({ now: T0 + 1000 })).toBeNull();
  });
});

describe('sampleServerDate', () => {
  const date = new Date(T0 - 2 * MIN).toUTCString();
  it.each([
    ['a header object', new Headers({ Date: date })],
    ['a plain record, lower case', { date }],
    ['a plain record, capitalised', { Date: date }],
  ])('reads %s', (_, headers) => {
    const tracker = createClockSkewTracker();
    expect(sampleServerDate(tracker, headers, T0)).toBe(true);
    expect(sampleServerDate(tracker, headers, T0 + 3000)).toBe(true);
    expect(sampleServerDate(tracker, headers, T0 + 6000)).toBe(true);
    expect(tracker.estimate({ now: T0 + 6000 })?.offsetMs).toBe(2 * MIN - 100);
  });

  it.each([[{}], [{ date: 'yesterday-ish' }], [null]])('answers false without a readable date: %j', (headers) => {
    expect(sampleServerDate(createClockSkewTracker(), headers, T0)).toBe(false);
  });
});

describe('formatSkewAmount', () => {
  it.each([
    [1.5 * 3_600_000, '1.5 h'],
    [-12 * 3_600_000, '12 h'],
    [3_600_000, '1.0 h'],
    [3 * MIN + 300, '3 min'],
    [-150_000, '3 min'],
    [45_400, '45 s'],
  ])('%i ms reads %s', (offset, text) => {
    expect(formatSkewAmount(offset)).toBe(text);
  });
});

describe('the watcher', () => {
  const estimate = (offsetMs: number, tier: SkewEstimate['tier'] = offsetMs < 0 ? 'behind' : 'ahead'): SkewEstimate => ({
    offsetMs, samples: 4, spanMs: 9000, ageMs: 10, tier,
  });
  const fresh: SkewWatch = { loggedTier: null, warned: false, storedMagnitude: null };

  it('warns once per page, logging each new tier', () => {
    const first = watchSkew(estimate(3 * MIN + 300), fresh);
    expect(first).toEqual({
      watch: { loggedTier: 'ahead', warned: true, storedMagnitude: 180_300 },
      log: 'offsetMs=180300 tier=ahead samples=4 ageMs=10',
      store: 180_300,
      warning: { key: 'network.clockAhead', amount: '3 min' },
    });
    expect(watchSkew(estimate(20 * MIN), first.watch)).toEqual({ watch: first.watch });
  });

  it.each([
    [5 * MIN, undefined],
    [7 * MIN, { key: 'network.clockBehind', amount: '7 min' }],
  ])('in a new page after a warning at 3 min, %i ms behind warns: %o', (magnitude, warning) => {
    const step = watchSkew(estimate(-magnitude), { ...fresh, storedMagnitude: 180_000 });
    expect(step.warning).toEqual(warning);
  });

  it('an offset below two minutes never warns and clears the stored magnitude', () => {
    expect(watchSkew(estimate(-90_000), { ...fresh, storedMagnitude: 180_000 })).toEqual({
      watch: { loggedTier: 'behind', warned: false, storedMagnitude: null },
      log: 'offsetMs=-90000 tier=behind samples=4 ageMs=10',
      store: null,
    });
  });

  it('does nothing without an estimate', () => {
    expect(watchSkew(null, fresh)).toEqual({ watch: fresh });
  });
});
