// The user's chart time frames: normalising the stored list and the chart windows it gives.

export const MAX_CHART_TIMEFRAMES = 10;
export const MINUTES_PER_DAY = 1440;
export const CHART_TIMEFRAMES_KEY = 'chartTimeframes';

export interface ChartTimeframe {
  readonly id: number;
  readonly minutes: number;
}
export interface ChartWindow {
  readonly key: string;
  readonly label: string;
  readonly ms: number | null;
  readonly maxPoints: number;
  readonly inPlay?: true;
}

export const PRESET_MINUTES = [1, 2, 5, 10, 60] as const;
const presets = (): ChartTimeframe[] => PRESET_MINUTES.map((minutes, id) => ({ id, minutes }));

export const ALL_WINDOW: ChartWindow = { key: 'all', label: 'All', ms: null, maxPoints: 200 };
export const IN_PLAY_WINDOW: ChartWindow = { key: 'inplay', label: 'In Play', ms: null, maxPoints: 200, inPlay: true };

export function normaliseMinutes(value: unknown): number {
  const rounded = Math.round(Number(value));
  if (!Number.isFinite(rounded) || rounded < 1) return 1;
  return Math.min(rounded, MINUTES_PER_DAY);
}

export function normaliseTimeframes(stored: unknown): ChartTimeframe[] {
  if (!Array.isArray(stored) || stored.length === 0) return presets();
  return stored.slice(0, MAX_CHART_TIMEFRAMES).map((entry, id) => ({ id, minutes: normaliseMinutes((entry as { minutes?: unknown })?.minutes) }));
}

export function formatTimeframe(minutes: number): string {
  return minutes >= 60 && minutes % 60 === 0 ? `${minutes / 60}hr` : `${minutes}m`;
}

const POINTS_BY_MINUTES: readonly [upTo: number, points: number][] = [[2, 50], [5, 60], [10, 80], [30, 100], [60, 120], [180, 160]];

export function chartWindowOf(minutes: number): ChartWindow {
  const hours = minutes >= 60 && minutes % 60 === 0 ? minutes / 60 : null;
  return {
    key: hours === null ? `${minutes}m` : `${hours}h`,
    label: formatTimeframe(minutes),
    ms: minutes * 60_000,
    maxPoints: POINTS_BY_MINUTES.find(([upTo]) => minutes <= upTo)?.[1] ?? 200,
  };
}

export function chartWindows(timeframes: readonly ChartTimeframe[]): ChartWindow[] {
  const seen = new Set<string>();
  const windows: ChartWindow[] = [];
  for (const { minutes } of timeframes) {
    const window = chartWindowOf(minutes);
    if (seen.has(window.key)) continue;
    seen.add(window.key);
    windows.push(window);
  }
  windows.sort((a, b) => (a.ms ?? 0) - (b.ms ?? 0));
  return [...windows, ALL_WINDOW, IN_PLAY_WINDOW];
}

export function updateTimeframe(stored: unknown, id: number, minutes: unknown): ChartTimeframe[] {
  return normaliseTimeframes(stored).map((entry) => (entry.id === id ? { id, minutes: normaliseMinutes(minutes) } : entry));
}

export function addTimeframe(stored: unknown): ChartTimeframe[] {
  const list = normaliseTimeframes(stored);
  if (list.length >= MAX_CHART_TIMEFRAMES) return list;
  const last = list[list.length - 1];
  return [...list, { id: list.length, minutes: normaliseMinutes(last ? last.minutes * 2 : 2) }];
}

export function removeTimeframe(stored: unknown, id: number): ChartTimeframe[] {
  const list = normaliseTimeframes(stored);
  if (list.length <= 1) return list;
  return list.filter((entry) => entry.id !== id).map((entry, index) => ({ id: index, minutes: entry.minutes }));
}
