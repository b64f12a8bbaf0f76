import { useEffect, useRef, useState } from 'react';
import type { ChartWindow } from '../timeframes/chartTimeframes';
import { loadRunnerChartPoints, type ChartPoint } from '../runnerChartClient';
import { chartFrom, RUNNER_CHART_REFRESH_MS, resolveChartWindow } from './runnerChartWindows';

export interface RunnerChartData {
  readonly points: readonly ChartPoint[];
  readonly inPlayAt: number | null;
  readonly loading: boolean;
  readonly error: string | null;
}

export interface RunnerChartDataArgs {
  readonly marketId: string;
  readonly selectionId: string;
  readonly handicap?: number;
  readonly windowKey?: string;
  readonly active?: boolean;
  readonly inPlayStart?: number | null;
  readonly reloadKey?: number;
  readonly windows: readonly ChartWindow[];
  readonly load?: typeof loadRunnerChartPoints;
}

const IDLE: RunnerChartData = { points: [], inPlayAt: null, loading: false, error: null };

/** The runner's price and volume history for a window, fetched now and every 15 s, one request at a time. */
export function useRunnerChartData({
  marketId, selectionId, handicap = 0, windowKey = 'all', active = true, inPlayStart = null, reloadKey = 0, windows,
  load = loadRunnerChartPoints,
}: RunnerChartDataArgs): RunnerChartData {
  const [data, setData] = useState<RunnerChartData>({ ...IDLE, loading: active });
  const request = useRef(0);

  useEffect(() => {
    if (!active || !marketId || !selectionId) {
      setData(IDLE);
      return undefined;
    }
    const window = resolveChartWindow(windows, windowKey);
    const current = ++request.current;
    let cancelled = false;
    let inFlight = false;
    setData((previous) => ({ ...previous, loading: true, error: null }));
    const fetchOnce = () => {
      if (inFlight) return;
      const from = chartFrom(window, Date.now(), inPlayStart);
      if (from === null) {
        setData((previous) => ({ ...previous, loading: false }));
        return;
      }
      inFlight = true;
      load({ marketId, selectionId, handicap, from: from.from, maxPoints: window.maxPoints }).then(
        (result) => {
          inFlight = false;
          if (cancelled || current !== request.current) return;
          setData({ points: result.points, inPlayAt: result.inPlayAt, loading: false, error: null });
        },
        (error: unknown) => {
          inFlight = false;
          if (cancelled || current !== request.current) return;
          setData((previous) => ({ ...previous, loading: false, error: error instanceof Error ? error.message : String(error) }));
        },
      );
    };
    fetchOnce();
    const timer = setInterval(fetchOnce, RUNNER_CHART_REFRESH_MS);
    return () => {
      cancelled = true;
      clearInterval(timer);
    };
  }, [marketId, selectionId, handicap, windowKey, active, inPlayStart, reloadKey, windows, load]);

  return data;
}
