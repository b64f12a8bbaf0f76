import { useEffect, useRef } from 'react';
import * as echarts from 'echarts/core';
import { BarChart, LineChart } from 'echarts/charts';
import { GridComponent, MarkLineComponent, TooltipComponent } from 'echarts/components';
import { SVGRenderer } from 'echarts/renderers';
import type { ChartWindow } from '../timeframes/chartTimeframes';
import { LADDER_RESIZE_END_EVENT, resolveChartWindow } from './runnerChartWindows';
import { useRunnerChartData } from './useRunnerChartData';
import { volumeChartOption } from './volumeChartOption';

echarts.use([BarChart, LineChart, GridComponent, MarkLineComponent, TooltipComponent, SVGRenderer]);

export interface RunnerVolumeChartProps {
  readonly marketId: string;
  readonly selectionId: string;
  readonly windowKey: string;
  readonly windows: readonly ChartWindow[];
  readonly bright?: boolean;
}

/** The runner's traded price and matched volume over the chosen window, from the exchange's chart history. */
export function RunnerVolumeChart({ marketId, selectionId, windowKey, windows, bright = false }: RunnerVolumeChartProps) {
  const host = useRef<HTMLDivElement | null>(null);
  const chart = useRef<echarts.ECharts | null>(null);
  const data = useRunnerChartData({ marketId, selectionId, windowKey, windows });
  const window_ = resolveChartWindow(windows, windowKey);

  useEffect(() => {
    if (!host.current) return undefined;
    const instance = echarts.init(host.current, undefined, { renderer: 'svg' });
    chart.current = instance;
    let frame = 0;
    const resize = () => {
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(() => instance.resize());
    };
    const observer = new ResizeObserver(resize);
    observer.observe(host.current);
    window.addEventListener(LADDER_RESIZE_END_EVENT, resize);
    return () => {
      cancelAnimationFrame(frame);
      observer.disconnect();
      window.removeEventListener(LADDER_RESIZE_END_EVENT, resize);
      instance.dispose();
      chart.current = null;
    };
  }, []);

  useEffect(() => {
    chart.current?.setOption(volumeChartOption(data.points, window_, data.inPlayAt, bright), { notMerge: true, lazyUpdate: true });
  }, [data.points, data.inPlayAt, window_, bright]);

  const empty = data.points.length === 0;
  return (
    <div className="relative h-full w-full" data-testid="runner-volume-chart" data-points={data.points.length}>
      <div ref={host} className="absolute inset-0" />
      {empty && (
        <div data-testid="runner-chart-empty" className="absolute inset-0 flex items-center justify-center text-[11px] text-gray-400">
          {data.loading ? 'Loading chart…' : data.error ? <span className="text-red-400">Couldn’t load chart. Retrying…</span> : 'No chart data yet'}
        </div>
      )}
    </div>
  );
}
