// The probability chart's data: datasets per runner, their colours and the carried-forward lines.

export const SERIES_COLOURS = [
  'rgba(59, 130, 246, 1)', 'rgba(34, 197, 94, 1)', 'rgba(234, 179, 8, 1)', 'rgba(239, 68, 68, 1)', 'rgba(168, 85, 247, 1)',
  'rgba(236, 72, 153, 1)', 'rgba(20, 184, 166, 1)', 'rgba(249, 115, 22, 1)', 'rgba(99, 102, 241, 1)', 'rgba(132, 204, 22, 1)',
] as const;
export const MAX_CHARTED_RUNNERS = 5;

export interface ChartRunner {
  readonly selectionId?: string | number;
  readonly runnerName?: string;
}
export interface ProbabilityPoint {
  readonly timestamp: number;
  readonly value: number;
  readonly percentage: number;
}
export interface Dataset {
  readonly id: string;
  readonly label: string;
  readonly data: readonly ProbabilityPoint[];
  readonly color: string;
}

/** The same selection id always draws in the same colour. */
export function seriesColour(selectionId: string | number | undefined, position: number): string {
  if (selectionId === undefined || selectionId === null || selectionId === '') return SERIES_COLOURS[position % 10] ?? SERIES_COLOURS[0];
  let h = 0;
  for (const char of String(selectionId)) h = (h * 31 + char.charCodeAt(0)) | 0;
  return SERIES_COLOURS[Math.abs(h) % 10] ?? SERIES_COLOURS[0];
}

export function parseRunners(text: string): ChartRunner[] {
  try {
    const list = JSON.parse(text) as unknown;
    return Array.isArray(list) ? (list as ChartRunner[]) : [];
  } catch {
    return [];
  }
}

/** The exchange document's points as probabilities; a point needs a time and a price above 0. */
export function probabilityPoints(result: unknown): ProbabilityPoint[] {
  const document = typeof result === 'string' ? (JSON.parse(result) as unknown) : result;
  const points = (document as { points?: unknown } | null)?.points;
  if (!Array.isArray(points)) return [];
  return points
    .filter((p) => p?.timestamp !== undefined && p?.timestamp !== null && Number.isFinite(p?.value) && p.value > 0)
    .map((p) => ({ timestamp: Number(p.timestamp), value: p.value as number, percentage: 100 / (p.value as number) }));
}

export interface ChartLines {
  readonly times: number[];
  readonly lines: { readonly name: string; readonly color: string; readonly values: number[] }[];
  readonly yMax: number;
}

/** Every line over all timestamps: its own value, else its last one, else 0 before its first point. */
export function chartLines(datasets: readonly Dataset[]): ChartLines {
  const times = [...new Set(datasets.flatMap((d) => d.data.map((p) => p.timestamp)))].sort((a, b) => a - b);
  let largest = 0;
  const lines = datasets.map((dataset) => {
    const byTime = new Map(dataset.data.map((p) => [p.timestamp, p.percentage]));
    let last = 0;
    const values = times.map((time) => {
      const own = byTime.get(time);
      if (own !== undefined) last = own;
      largest = Math.max(largest, last);
      return last;
    });
    return { name: dataset.label, color: dataset.color, values };
  });
  return { times, lines, yMax: Math.max(10, Math.ceil(largest / 10) * 10) };
}

/** A pass's datasets: new points win, else the runner's earlier line, else the new empty one. */
export function mergePass(previous: readonly Dataset[], fetched: readonly { id: string; dataset: Dataset | null }[]): Dataset[] | null {
  const next: Dataset[] = [];
  let anyNew = false;
  for (const { id, dataset } of fetched) {
    const earlier = previous.find((d) => d.id === id);
    if (dataset && dataset.data.length > 0) {
      anyNew = true;
      next.push(dataset);
    } else if (earlier && earlier.data.length > 0) {
      next.push(earlier);
    } else if (dataset) {
      next.push(dataset);
    }
  }
  return !anyNew && previous.length > 0 ? null : next;
}
