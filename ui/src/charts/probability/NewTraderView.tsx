import { useEffect, useRef, useState } from 'react';
import * as echarts from 'echarts/core';
import { LineChart } from 'echarts/charts';
import { GridComponent, LegendComponent, TooltipComponent } from 'echarts/components';
import { SVGRenderer } from 'echarts/renderers';
import { useCurrentMarket } from '../../market-data';
import { invoke } from '../../utils';
import {
  chartLines, MAX_CHARTED_RUNNERS, mergePass, parseRunners, probabilityPoints, seriesColour, type Dataset,
} from './probabilitySeries';

echarts.use([LineChart, GridComponent, LegendComponent, TooltipComponent, SVGRenderer]);

export const PROBABILITY_REFRESH_MS = 10_000;
const SIZE_POLL_MS = 100;
const AXIS_TEXT = 'rgba(255, 255, 255, 0.9)';

interface NewTraderViewProps {
  readonly runnersString: string;
  readonly marketId: string;
}

async function fetchDataset(marketId: string, selectionId: string, label: string, color: string): Promise<Dataset | null> {
  try {
    const result = await invoke('fetch_runner_chart', { marketId, selectionId, handicap: 0, maxPoints: 500 });
    return { id: selectionId, label, data: probabilityPoints(result), color };
  } catch (error) {
    console.error('Error fetching dataset:', error);
    return null;
  }
}

function chartOption(datasets: readonly Dataset[]): echarts.EChartsCoreOption {
  const { times, lines, yMax } = chartLines(datasets);
  const axisStyle = { axisLabel: { color: AXIS_TEXT }, nameTextStyle: { color: AXIS_TEXT }, axisLine: { lineStyle: { color: 'rgba(255, 255, 255, 0.3)' } } };
  return {
    animation: false,
    tooltip: {
      trigger: 'axis', axisPointer: { type: 'cross' }, backgroundColor: 'rgba(50, 50, 50, 0.7)', borderColor: '#333', textStyle: { color: '#fff' },
      valueFormatter: (value: unknown) => `${Number(value).toFixed(1)}%`,
    },
    legend: { data: lines.map((l) => l.name), textStyle: { color: AXIS_TEXT } },
    // containLabel leaves out the axis names: the x-axis name sits past the axis's end, so the
    // right margin is what keeps it in view.
    grid: { left: '3%', right: 56, bottom: '3%', containLabel: true },
    xAxis: {
      type: 'category', name: 'Time', data: times.map((time) => new Date(time).toLocaleTimeString()),
      axisLabel: { color: AXIS_TEXT, interval: Math.max(1, Math.floor(times.length / 10)) - 1 }, nameTextStyle: axisStyle.nameTextStyle, axisLine: axisStyle.axisLine,
    },
    yAxis: { type: 'value', name: 'Percentage', min: 0, max: yMax, ...axisStyle, splitLine: { lineStyle: { color: 'rgba(255, 255, 255, 0.1)' } } },
    series: lines.map((line) => ({
      type: 'line', name: line.name, data: line.values, showSymbol: false, lineStyle: { width: 2, color: line.color }, itemStyle: { color: line.color },
      emphasis: { focus: 'series' },
    })),
  };
}

/** Implied probability of up to five runners over time, refreshed every 10 s. */
export default function NewTraderView({ runnersString, marketId }: NewTraderViewProps) {
  const { currentActiveMarketId } = useCurrentMarket();
  const panel = useRef<HTMLDivElement>(null);
  const chart = useRef<echarts.ECharts | null>(null);
  const [ready, setReady] = useState(false);
  const [datasets, setDatasets] = useState<Dataset[]>([]);
  const lastMarket = useRef<string | null>(null);

  useEffect(() => {
    const element = panel.current;
    if (!element) return undefined;
    let poll: ReturnType<typeof setInterval> | null = null;
    const create = () => {
      if (chart.current || element.clientWidth === 0 || element.clientHeight === 0) return false;
      chart.current = echarts.init(element, undefined, { renderer: 'svg' });
      setReady(true);
      return true;
    };
    if (!create()) poll = setInterval(() => create() && poll && clearInterval(poll), SIZE_POLL_MS);
    const resize = () => chart.current?.resize();
    const observer = new ResizeObserver(resize);
    observer.observe(element);
    window.addEventListener('resize', resize);
    return () => {
      if (poll) clearInterval(poll);
      observer.disconnect();
      window.removeEventListener('resize', resize);
      chart.current?.dispose();
      chart.current = null;
    };
  }, []);

  useEffect(() => {
    const runners = parseRunners(runnersString).slice(0, MAX_CHARTED_RUNNERS);
    if (lastMarket.current !== marketId) setDatasets([]);
    lastMarket.current = marketId;
    if (runners.length === 0) return undefined;
    let stopped = false;
    const pass = async () => {
      const fetched: { id: string; dataset: Dataset | null }[] = [];
      for (const [position, runner] of runners.entries()) {
        if (runner.selectionId === undefined || runner.selectionId === null) continue;
        const id = String(runner.selectionId);
        fetched.push({ id, dataset: await fetchDataset(marketId, id, runner.runnerName ?? '', seriesColour(runner.selectionId, position)) });
        if (stopped) return;
      }
      setDatasets((previous) => mergePass(previous, fetched) ?? previous);
    };
    void pass();
    const timer = setInterval(() => void pass(), PROBABILITY_REFRESH_MS);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [currentActiveMarketId, runnersString, marketId]);

  useEffect(() => {
    if (ready && chart.current && datasets.length > 0) chart.current.setOption(chartOption(datasets), { notMerge: false, lazyUpdate: true, replaceMerge: ['series'] });
  }, [ready, datasets]);

  return (
    <div className="w-full rounded-lg bg-primary-800 p-2" data-testid="probability-chart">
      <div ref={panel} className="w-full" style={{ height: 'clamp(180px, 28vh, 320px)', minHeight: 180, maxHeight: '35vh' }} />
    </div>
  );
}
