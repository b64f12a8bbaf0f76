// The price-and-volume chart's series and axes for the charting library.
import type { ChartWindow } from '../timeframes/chartTimeframes';
import type { ChartPoint } from '../runnerChartClient';
import { timeAxisRange, volumeAxisLabel } from './runnerChartWindows';

const ODDS_GREEN = '#22c55e';
const VOLUME_SLATE = '#94a3b888';
const AXIS_TEXT = 'rgba(255, 255, 255, 0.75)';

const clock = (t: number) => {
  const d = new Date(t);
  return `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
};

function tooltipText(params: unknown): string {
  const rows = (Array.isArray(params) ? params : [params]) as { seriesName?: string; value?: [number, number | null] }[];
  const t = rows[0]?.value?.[0];
  const of = (name: string) => rows.find((r) => r.seriesName === name)?.value?.[1];
  const odds = of('Odds');
  const volume = of('Volume');
  return [
    t === undefined ? '–' : new Date(t).toLocaleTimeString(),
    `Odds: <span style="color:${ODDS_GREEN}">${typeof odds === 'number' ? odds.toFixed(2) : '–'}</span>`,
    `Vol: ${typeof volume === 'number' ? Math.round(volume).toLocaleString() : '–'}`,
  ].join('<br/>');
}

export function volumeChartOption(points: readonly ChartPoint[], window: ChartWindow, inPlayAt: number | null, bright: boolean) {
  const last = points.length ? points[points.length - 1]!.t : null;
  const markColour = bright ? 'rgba(0, 0, 0, 0.45)' : 'rgba(255, 255, 255, 0.45)';
  return {
    animation: false,
    grid: { top: 8, right: 6, bottom: 6, left: 4, containLabel: true },
    tooltip: { trigger: 'axis', axisPointer: { type: 'line', lineStyle: { type: 'dashed' } }, formatter: tooltipText },
    xAxis: {
      type: 'time', ...timeAxisRange(last, window, inPlayAt),
      axisLabel: { fontSize: 9, color: AXIS_TEXT, formatter: (t: number) => clock(t) },
    },
    yAxis: [
      { type: 'value', scale: true, axisLabel: { fontSize: 9, color: AXIS_TEXT, formatter: (v: number) => v.toFixed(2) }, splitLine: { lineStyle: { color: 'rgba(255, 255, 255, 0.08)' } } },
      { type: 'value', min: 0, position: 'right', axisLabel: { fontSize: 9, color: AXIS_TEXT, formatter: volumeAxisLabel }, splitLine: { show: false } },
    ],
    series: [
      { name: 'Volume', type: 'bar', yAxisIndex: 1, barWidth: '60%', z: 1, itemStyle: { color: VOLUME_SLATE }, data: points.map((p) => [p.t, p.v]) },
      {
        name: 'Odds', type: 'line', yAxisIndex: 0, z: 2, showSymbol: false, smooth: false, lineStyle: { width: 1.6, color: ODDS_GREEN },
        itemStyle: { color: ODDS_GREEN }, data: points.map((p) => [p.t, p.o]),
        markLine: inPlayAt === null ? undefined : {
          symbol: 'none', silent: true, lineStyle: { type: 'dashed', color: markColour },
          label: { formatter: 'In Play', fontSize: 9, position: 'insideEndTop', color: markColour }, data: [{ xAxis: inPlayAt }],
        },
      },
    ],
  };
}
