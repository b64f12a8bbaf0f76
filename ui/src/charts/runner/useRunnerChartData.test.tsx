import { act, useEffect, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '../../app/testing';
import type { ChartPoint } from '../runnerChartClient';
import { DEFAULT_RUNNER_CHART_WINDOWS } from './runnerChartWindows';
import { useRunnerChartData, type RunnerChartData } from './useRunnerChartData';

afterEach(cleanup);

interface Asked {
  readonly args: { from?: number; maxPoints?: number };
  resolve(points: ChartPoint[]): void;
  reject(error: Error): void;
}

const point = (t: number): ChartPoint => ({ t, o: 2, v: 10 });

// A chart history whose answers the test gives, one per request, and a probe that can switch window or reload.
async function mount(windowKey: string) {
  const asked: Asked[] = [];
  const load = (args: Asked['args']) =>
    new Promise<{ points: ChartPoint[]; inPlayAt: null }>((resolve, reject) =>
      asked.push({ args, resolve: (points) => resolve({ points, inPlayAt: null }), reject }));
  const seen: RunnerChartData[] = [];
  let change: (next: { windowKey?: string; reloadKey?: number }) => void = () => undefined;
  function Probe() {
    const [props, setProps] = useState({ windowKey, reloadKey: 0 });
    change = (next) => setProps((current) => ({ ...current, ...next }));
    const data = useRunnerChartData({ marketId: '1.5', selectionId: '11', ...props, windows: DEFAULT_RUNNER_CHART_WINDOWS, load: load as never });
    useEffect(() => void seen.push(data));
    return null;
  }
  await render(<Probe />);
  return { asked, last: () => seen.at(-1), change: (next: { windowKey?: string; reloadKey?: number }) => act(async () => change(next)) };
}

describe('the runner chart history', () => {
  it('asks with the window’s points and shows the answer', async () => {
    const chart = await mount('5m');
    expect(chart.last()).toMatchObject({ loading: true, points: [] });
    expect(chart.asked[0]!.args.maxPoints).toBe(60);
    await act(async () => chart.asked[0]!.resolve([point(1), point(2)]));
    expect(chart.last()).toEqual({ points: [point(1), point(2)], inPlayAt: null, loading: false, error: null });
  });

  it('a failed fetch keeps the points it had and says why', async () => {
    const chart = await mount('5m');
    await act(async () => chart.asked[0]!.resolve([point(1)]));
    await chart.change({ reloadKey: 1 });
    await act(async () => chart.asked[1]!.reject(new Error('chart host unreachable')));
    expect(chart.last()).toEqual({ points: [point(1)], inPlayAt: null, loading: false, error: 'chart host unreachable' });
  });

  it('a late answer for the window left behind is dropped', async () => {
    const chart = await mount('5m');
    await chart.change({ windowKey: 'all' });
    expect(chart.asked[1]!.args.from).toBeUndefined();
    await act(async () => chart.asked[1]!.resolve([point(5)]));
    await act(async () => chart.asked[0]!.resolve([point(1)]));
    expect(chart.last()?.points).toEqual([point(5)]);
  });
});
