import { describe, expect, it } from 'vitest';
import { addTimeframe, chartWindowOf, chartWindows, normaliseMinutes, normaliseTimeframes, removeTimeframe, updateTimeframe } from './chartTimeframes';

const minutesOf = (list: { minutes: number }[]) => list.map((e) => e.minutes);
const entries = (...minutes: number[]) => minutes.map((m, id) => ({ id, minutes: m }));

describe('chart time frames', () => {
  it('the presets give 1m to 1hr, All and In Play with their points', () => {
    const windows = chartWindows(normaliseTimeframes(undefined));
    expect(windows.map((w) => [w.key, w.label, w.maxPoints])).toEqual([
      ['1m', '1m', 50], ['2m', '2m', 50], ['5m', '5m', 60], ['10m', '10m', 80], ['1h', '1hr', 120], ['all', 'All', 200], ['inplay', 'In Play', 200],
    ]);
  });

  it.each([
    [0.4, 1], [Number.NaN, 1], [-3, 1], [2000, 1440], [89.6, 90],
  ])('minutes %d become %d', (value, minutes) => expect(normaliseMinutes(value)).toBe(minutes));

  it.each([
    [90, '90m', '90m', 160], [120, '2h', '2hr', 160], [1440, '24h', '24hr', 200], [30, '30m', '30m', 100],
  ])('%d minutes give key %s, label %s', (minutes, key, label, points) => {
    expect(chartWindowOf(minutes)).toMatchObject({ key, label, ms: minutes * 60_000, maxPoints: points });
  });

  it('duplicates collapse and windows sort by span', () => {
    expect(chartWindows(entries(10, 5, 5)).map((w) => w.key)).toEqual(['5m', '10m', 'all', 'inplay']);
  });

  it('a stored value that is not a list, or an empty one, is read as the presets', () => {
    expect(minutesOf(normaliseTimeframes('x'))).toEqual([1, 2, 5, 10, 60]);
    expect(minutesOf(normaliseTimeframes([]))).toEqual([1, 2, 5, 10, 60]);
    expect(normaliseTimeframes(Array.from({ length: 12 }, () => ({ minutes: 3 })))).toHaveLength(10);
  });

  it('adds the double of the last, up to ten entries and a day', () => {
    expect(minutesOf(addTimeframe(entries(1, 2, 5, 10, 60)))).toEqual([1, 2, 5, 10, 60, 120]);
    expect(addTimeframe(entries(1, 2, 3, 4, 5, 6, 7, 8, 9, 10))).toHaveLength(10);
    expect(minutesOf(addTimeframe(entries(1000)))).toEqual([1000, 1440]);
  });

  it('removes and renumbers, never the last entry; updates normalise', () => {
    expect(removeTimeframe(entries(5), 0)).toEqual(entries(5));
    expect(removeTimeframe(entries(1, 2, 3), 1)).toEqual(entries(1, 3));
    expect(updateTimeframe(entries(1, 2), 1, 5000)).toEqual(entries(1, 1440));
  });
});
