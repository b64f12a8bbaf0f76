import { describe, expect, it } from 'vitest';
import { buildCandles, buildFlowCandles, getCandles, splitVolume } from './candles';
import { automaticBucket, candleFrame } from './timeFrames';

describe('candles', () => {
  it('open at the previous close and stretch within a bucket; a price of 0 is skipped', () => {
    const candles = buildCandles([{ t: 0, odds: 2.0 }, { t: 200, odds: 2.2 }, { t: 400, odds: 0 }, { t: 600, odds: 2.1 }, { t: 1200, odds: 1.9 }], 1000);
    expect(candles.map(({ t, o, h, l, c }) => [t, o, h, l, c])).toEqual([[0, 2.0, 2.2, 2.0, 2.1], [1000, 2.1, 2.1, 1.9, 1.9]]);
  });

  it.each([
    [{ ab: 100, al: 100 }, { ab: 70, al: 90 }, 2, 2, 37.5, 12.5],
    [{ ab: 100, al: 100 }, { ab: 100, al: 100 }, 2, 1.9, 50, 0],
    [{ ab: 100, al: 100 }, { ab: 100, al: 100 }, 2, 2, 25, 25],
  ])('split the matched volume by the side taken (%j then %j)', (before, now, odds0, odds1, back, lay) => {
    expect(splitVolume({ t: 0, odds: odds0, total: 100, ...before }, { t: 1, odds: odds1, total: 150, ...now }, 100)).toEqual({ back, lay });
  });

  it('a total that falls adds no volume; the first sample adds none', () => {
    const flow = buildFlowCandles([{ t: 0, odds: 2, total: 100 }, { t: 10, odds: 2, total: 80 }, { t: 20, odds: 1.9, total: 100 }], 1000);
    expect(flow[0]).toMatchObject({ v: 20, backV: 20, layV: 0 });
  });

  it('fills the 5m frame with empty leads and flat carries up to now', () => {
    const now = 300_000;
    const samples = [{ t: 245_000, odds: 2 }, { t: 251_000, odds: 2.1 }, { t: 290_000, odds: 2.2 }];
    const { candles } = getCandles(samples, '5m', now, true);
    expect(candles).toHaveLength(61);
    expect(candles.filter((c) => 'empty' in c)).toHaveLength(49);
    expect(candles[50]).toMatchObject({ t: 250_000, c: 2.1 });
    expect(candles[51]).toMatchObject({ t: 255_000, flat: true, c: 2.1 });
  });

  it('pick frames and automatic buckets', () => {
    expect(candleFrame('nope').key).toBe('5m');
    expect(candleFrame('all').label).toBe('All');
    expect(automaticBucket(7_200_000)).toBe(60_000);
    expect(automaticBucket(36_000_000)).toBe(300_000);
    expect(automaticBucket(0)).toBe(1_000);
  });
});
