// The runner chart's time windows and what each asks of the chart history.
import { ALL_WINDOW, IN_PLAY_WINDOW, type ChartWindow } from '../timeframes/chartTimeframes';

export const RUNNER_CHART_REFRESH_MS = 15_000;
export const NARROW_CHART_PX = 300;
/** Sent when a ladder section resize ends, so charts and other views re-measure. */
export const LADDER_RESIZE_END_EVENT = 'qx-ladder-resize-end';

export const DEFAULT_RUNNER_CHART_WINDOWS: readonly ChartWindow[] = [
  { key: '1m', label: '1m', ms: 60_000, maxPoints: 40 },
  { key: '2m', label: '2m', ms: 120_000, maxPoints: 50 },
  { key: '5m', label: '5m', ms: 300_000, maxPoints: 60 },
  { key: '10m', label: '10m', ms: 600_000, maxPoints: 80 },
  { key: '1h', label: '1hr', ms: 3_600_000, maxPoints: 120 },
  ALL_WINDOW,
  IN_PLAY_WINDOW,
];

/** The window of a key: from the current list, else the defaults, else the list's "all", else its first. */
export function resolveChartWindow(windows: readonly ChartWindow[], key: string): ChartWindow {
  return (
    windows.find((w) => w.key === key) ??
    DEFAULT_RUNNER_CHART_WINDOWS.find((w) => w.key === key) ??
    windows.find((w) => w.key === ALL_WINDOW.key) ??
    windows[0] ??
    ALL_WINDOW
  );
}

/** When the history starts: the in-play time for an in-play window (none yet: null), now less the span, or the whole history. */
export function chartFrom(window: ChartWindow, now: number, inPlayAt: number | null): { from?: number } | null {
  if (window.inPlay) return inPlayAt === null ? null : { from: inPlayAt };
  return window.ms ? { from: now - window.ms } : {};
}

/** A narrow chart offers only the windows longer than a minute when it has more than four (never none). */
export function shownChartWindows(windows: readonly ChartWindow[], narrow: boolean): readonly ChartWindow[] {
  if (!narrow || windows.length <= 4) return windows;
  const longer = windows.filter((w) => w.ms === null || w.ms > 60_000);
  return longer.length ? longer : windows;
}

/** The time axis range: from the in-play time or the span before the last point, to the last point; open otherwise. */
export function timeAxisRange(lastT: number | null, window: ChartWindow, inPlayAt: number | null): { min?: number; max?: number } {
  if (lastT === null) return {};
  if (window.inPlay && inPlayAt !== null) return { min: inPlayAt, max: lastT };
  if (window.ms) return { min: lastT - window.ms, max: lastT };
  return {};
}

export function volumeAxisLabel(value: number): string {
  return value >= 1000 ? `${Math.round(value / 1000)}k` : String(Math.round(value));
}
