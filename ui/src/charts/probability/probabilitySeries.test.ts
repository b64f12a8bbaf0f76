import { describe, expect, it } from 'vitest';
import { chartLines, mergePass, parseRunners, probabilityPoints, seriesColour, SERIES_COLOURS, type Dataset } from './probabilitySeries';

const dataset = (id: string, points: [number, number][]): Dataset => ({
  id, label: id, color: seriesColour(id, 0), data: points.map(([timestamp, value]) => ({ timestamp, value, percentage: 100 / value })),
});

describe('probability chart data', () => {
  it('a runner at 4.0 is drawn at 25 %; prices of 0 or none are dropped', () => {
    expect(probabilityPoints(JSON.stringify({ points: [{ timestamp: 1, value: 4 }, { timestamp: 2, value: 0 }, { value: 3 }] }))).toEqual([
      { timestamp: 1, value: 4, percentage: 25 },
    ]);
  });

  it('lines carry their last value across the other line\'s times and are 0 before their first point', () => {
    const { times, lines } = chartLines([dataset('a', [[1, 4], [3, 2]]), dataset('b', [[2, 5]])]);
    expect(times).toEqual([1, 2, 3]);
    expect(lines.map((l) => l.values)).toEqual([[25, 25, 50], [0, 20, 20]]);
  });

  it.each([[[[1, 100 / 43.2]] as [number, number][], 50], [[[1, 20]] as [number, number][], 10]])('the y axis ends at the next ten', (points, max) => {
    expect(chartLines([dataset('a', points)]).yMax).toBe(max);
  });

  it('colours follow the selection id, not the position', () => {
    expect(seriesColour('47972', 0)).toBe(seriesColour('47972', 7));
    expect(SERIES_COLOURS).toContain(seriesColour('12345678901234', 0));
    expect(seriesColour(undefined, 12)).toBe(SERIES_COLOURS[2]);
  });

  it('runners that are not JSON are none', () => {
    expect(parseRunners('{not json')).toEqual([]);
  });

  it('a failed fetch keeps its line; a pass with nothing new changes nothing', () => {
    const before = [dataset('a', [[1, 2]]), dataset('b', [[1, 4]])];
    expect(mergePass(before, [{ id: 'a', dataset: null }, { id: 'b', dataset: dataset('b', [[2, 5]]) }])).toEqual([before[0], dataset('b', [[2, 5]])]);
    expect(mergePass(before, [{ id: 'a', dataset: null }, { id: 'b', dataset: dataset('b', []) }])).toBeNull();
    expect(mergePass([], [{ id: 'a', dataset: dataset('a', []) }])).toEqual([dataset('a', [])]);
  });
});
