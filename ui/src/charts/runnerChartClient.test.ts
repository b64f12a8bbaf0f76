import { describe, expect, it, vi } from 'vitest';
import { fetchRunnerOddsHistory, loadRunnerChartPoints } from './runnerChartClient';

const doc = JSON.stringify({
  points: [
    { timestamp: 3000, value: 2.2 },
    { timestamp: 1000, value: 2.5, volume: 7 },
    { timestamp: 'x', value: 2 },
    { timestamp: 2000, value: null },
    { timestamp: 2000, value: 2.4, volume: 'n' },
  ],
  inPlayTime: 5,
});

describe('runner chart client', () => {
  it('asks for at least 500 points, as text ids, and sorts the kept points', async () => {
    const call = vi.fn().mockResolvedValue(doc);
    const result = await loadRunnerChartPoints({ marketId: '1.2', selectionId: 47972, handicap: 'x', maxPoints: 40 }, call);
    expect(call).toHaveBeenCalledWith('fetch_runner_chart', { marketId: '1.2', selectionId: '47972', handicap: 0, maxPoints: 500 });
    expect(result).toEqual({ points: [{ t: 1000, o: 2.5, v: 7 }, { t: 2000, o: 2.4, v: 0 }, { t: 3000, o: 2.2, v: 0 }], inPlayAt: null });
    await loadRunnerChartPoints({ marketId: '1.2', selectionId: 1, maxPoints: 1000 }, call);
    expect(call.mock.calls[1]?.[1].maxPoints).toBe(1000);
  });

  it('keeps points at exactly from; an empty market asks nothing; a broken document has no points', async () => {
    const call = vi.fn().mockResolvedValue(doc);
    expect((await loadRunnerChartPoints({ marketId: '1.2', selectionId: 1, from: 2000 }, call)).points.map((p) => p.t)).toEqual([2000, 3000]);
    expect(await loadRunnerChartPoints({ marketId: '', selectionId: 1 }, call)).toEqual({ points: [], inPlayAt: null });
    expect(call).toHaveBeenCalledTimes(1);
    const broken = vi.fn().mockResolvedValue('<html>');
    expect((await loadRunnerChartPoints({ marketId: '1.2', selectionId: 1 }, broken)).points).toEqual([]);
  });

  it('a failing command rejects the points and gives an empty odds history', async () => {
    const failing = vi.fn().mockRejectedValue('loadRunnerChart status 404');
    await expect(loadRunnerChartPoints({ marketId: '1.2', selectionId: 1 }, failing)).rejects.toBe('loadRunnerChart status 404');
    expect(await fetchRunnerOddsHistory('1.2', 1, 0, 1000, failing)).toEqual([]);
    const ok = vi.fn().mockResolvedValue(doc);
    expect(await fetchRunnerOddsHistory('1.2', 1, 0, 1000, ok)).toEqual([{ t: 1000, odds: 2.5 }, { t: 2000, odds: 2.4 }, { t: 3000, odds: 2.2 }]);
  });
});
