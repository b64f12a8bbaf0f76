// Pure pieces of the market request service: request errors, delay models, sample runners and
// the cutting of time windows and id lists.

export const MAX_MARKET_RESULTS = 1000;
export const MIN_SPLIT_WINDOW_MS = 2 * 60 * 1000;
export const MAX_SPLIT_DEPTH = 6;
export const PRICE_PAGE_SIZE = 100;

type Json = Record<string, unknown>;
const asRecord = (value: unknown): Json | undefined =>
  value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Json) : undefined;

export interface RequestError extends Error {
  readonly status: number;
  readonly errorCode: string | undefined;
  readonly bodyPrefix: string;
}

/** The exchange's own error code of an answer, if it carries one. */
export function exchangeErrorCode(data: unknown): string | undefined {
  const error = asRecord(asRecord(data)?.error);
  if (!error) return undefined;
  const code = asRecord(asRecord(error.data)?.APINGException)?.errorCode ?? error.code;
  return code === undefined || code === null ? 'API_ERROR' : String(code);
}

export function requestError(label: string, status: number, data: unknown): RequestError {
  const errorCode = exchangeErrorCode(data);
  const body = typeof data === 'string' ? data : JSON.stringify(data ?? '');
  const message = `${label} ${errorCode ?? `http ${status}`}`;
  return Object.assign(new Error(message), { status, errorCode, bodyPrefix: body.slice(0, 120) });
}

/** A market's delay models, copied from its description to the top level. */
export function liftDelayModels<T>(market: T): T {
  const record = asRecord(market);
  const models = asRecord(record?.description)?.betDelayModels;
  return models === undefined || !record ? market : ({ ...record, betDelayModels: models } as T);
}

export interface SampleRunner {
  readonly selectionId: unknown;
  readonly sortPriority: number;
  readonly runnerName: string;
  readonly dynamic: boolean;
}

/** Runners of sampled markets by position: a position where every market names the runner alike keeps the name. */
export function sampleRunners(markets: readonly unknown[]): SampleRunner[] {
  const groups = new Map<number, Json[]>();
  for (const market of markets) {
    const runners = asRecord(market)?.runners;
    for (const runner of Array.isArray(runners) ? runners : []) {
      const entry = asRecord(runner);
      const priority = Number(entry?.sortPriority);
      if (!entry || !Number.isFinite(priority)) continue;
      groups.set(priority, [...(groups.get(priority) ?? []), entry]);
    }
  }
  let rank = 0;
  return [...groups.entries()]
    .sort(([a], [b]) => a - b)
    .map(([sortPriority, runners]) => {
      const names = new Set(runners.map((runner) => String(runner.runnerName ?? '')));
      const shared = names.size === 1 && runners.length >= 2;
      const runnerName = shared ? String(runners[0]?.runnerName ?? '') : `Favourite ${(rank += 1)}`;
      return { selectionId: runners[0]?.selectionId, sortPriority, runnerName, dynamic: !shared };
    });
}

export const pagesOf = <T>(items: readonly T[], size = PRICE_PAGE_SIZE): T[][] => {
  const pages: T[][] = [];
  for (let at = 0; at < items.length; at += size) pages.push(items.slice(at, at + size));
  return pages;
};

export interface TimeWindow {
  readonly from?: string;
  readonly to?: string;
}

/** The two halves of a window that may be cut, or null when it is too short, invalid or cut often enough. */
export function halves({ from, to }: TimeWindow, depth: number): [TimeWindow, TimeWindow] | null {
  const start = Date.parse(String(from ?? ''));
  const end = Date.parse(String(to ?? ''));
  if (!Number.isFinite(start) || !Number.isFinite(end) || end - start < MIN_SPLIT_WINDOW_MS || depth >= MAX_SPLIT_DEPTH) return null;
  const middle = new Date(start + Math.floor((end - start) / 2)).toISOString();
  return [
    { from, to: middle },
    { from: middle, to },
  ];
}

/** Markets of both halves, one entry a market id, the later one kept. */
export function joinByMarketId(...lists: readonly (readonly unknown[])[]): unknown[] {
  const byId = new Map<string, unknown>();
  for (const list of lists) for (const market of list) byId.set(String(asRecord(market)?.marketId), market);
  return [...byId.values()];
}
