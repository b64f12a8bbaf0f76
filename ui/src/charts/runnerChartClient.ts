// The runner-chart command's web client: the exchange document parsed into sorted points.
import { invoke } from '../utils';

export const MIN_CHART_POINTS = 500;

export interface ChartPoint {
  readonly t: number;
  readonly o: number;
  readonly v: number;
}
export interface OddsHistoryPoint {
  readonly t: number;
  readonly odds: number;
}

export type ChartInvoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

const isNumber = (value: unknown): value is number => typeof value === 'number' && !Number.isNaN(value);

/** The document's points that have a time and a price, sorted by time; nothing for a broken document. */
export function chartPointsOf(result: unknown): ChartPoint[] {
  let document: unknown = result;
  if (typeof result === 'string') {
    try {
      document = JSON.parse(result);
    } catch {
      return [];
    }
  }
  const points = (document as { points?: unknown } | null)?.points;
  if (!Array.isArray(points)) return [];
  return points
    .filter((p): p is { timestamp: number; value: number; volume?: unknown } => isNumber(p?.timestamp) && isNumber(p?.value))
    .map((p) => ({ t: p.timestamp, o: p.value, v: isNumber(p.volume) ? p.volume : 0 }))
    .sort((a, b) => a.t - b.t);
}

export interface RunnerChartRequest {
  readonly marketId: string;
  readonly selectionId: string | number | null | undefined;
  readonly handicap?: unknown;
  readonly from?: number;
  readonly maxPoints?: number;
}

export async function loadRunnerChartPoints(
  { marketId, selectionId, handicap = 0, from, maxPoints = MIN_CHART_POINTS }: RunnerChartRequest,
  call: ChartInvoke = invoke,
): Promise<{ points: ChartPoint[]; inPlayAt: null }> {
  if (!marketId || selectionId === undefined || selectionId === null) return { points: [], inPlayAt: null };
  const number = Number(handicap);
  const result = await call('fetch_runner_chart', {
    marketId: String(marketId),
    selectionId: String(selectionId),
    handicap: Number.isNaN(number) ? 0 : number,
    maxPoints: Math.max(maxPoints, MIN_CHART_POINTS),
  });
  const points = chartPointsOf(result);
  return { points: from === undefined ? points : points.filter((p) => p.t >= from), inPlayAt: null };
}

/** A runner's traded prices over time; an empty list on any failure. */
export async function fetchRunnerOddsHistory(
  marketId: string,
  selectionId: string | number,
  handicap: unknown = 0,
  maxPoints = 1000,
  call: ChartInvoke = invoke,
): Promise<OddsHistoryPoint[]> {
  try {
    const { points } = await loadRunnerChartPoints({ marketId, selectionId, handicap, maxPoints }, call);
    return points
      .map((p) => ({ t: p.t, odds: p.o }))
      .filter((p) => Number.isFinite(p.t) && p.odds > 0)
      .sort((a, b) => a.t - b.t);
  } catch {
    return [];
  }
}
