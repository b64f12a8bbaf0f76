import type { Change } from '../engine/types';

/** Lines above this size are not read in the page: the worker reads them, or nobody does. */
export const MAX_PAGE_LINE_CHARS = 1024 * 1024;

export type PendingItem = string | readonly Change[];

export interface RoutedLines {
  readonly items: PendingItem[];
  /** Connection-closed lines the page was told about, by error code. */
  readonly warnings: string[];
}

export interface RouteOptions {
  /** Undock mode, a market-view window with a current market: only that market's changes are kept. */
  readonly inWindowMarketId: string | null;
}

const isBlank = (line: string) => line.charCodeAt(0) !== 123 && line.trim() === '';

function readLine(line: string): Record<string, unknown> | null {
  if (line.length > MAX_PAGE_LINE_CHARS) return null;
  try {
    const value: unknown = JSON.parse(line);
    return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

const ofMarket = (list: unknown, key: 'id' | 'marketId', marketId: string): Change[] =>
  Array.isArray(list) ? (list as Change[]).filter((change) => change !== null && typeof change === 'object' && String(change[key]) === marketId) : [];

function inWindowChanges(line: Record<string, unknown>, marketId: string): Change[] {
  if (line.ct === 'HEARTBEAT') return [];
  if (line.op === 'mcm' && line.mc !== undefined) return ofMarket(line.mc, 'id', marketId);
  if (line.op === 'ocm' && line.oc !== undefined) return ofMarket(line.oc, 'id', marketId);
  if (line._pb !== undefined) return ofMarket(Array.isArray(line._pb) ? line._pb : [line._pb], 'marketId', marketId);
  return [];
}

/**
 * A batch's routing read from its text as a whole where it can be: on the worker path a batch with
 * no heartbeat and no closed connection goes as one text, with no line read or scanned alone.
 */
export function routeBatch(wholeText: string, lines: readonly string[], options: RouteOptions): RoutedLines {
  if (options.inWindowMarketId === null && !wholeText.includes('connectionClosed') && !wholeText.includes('"HEARTBEAT"')) {
    return { items: wholeText.trim() === '' ? [] : [wholeText], warnings: [] };
  }
  return routeLines(lines, options);
}

/**
 * Decides what of a batch's lines waits for processing: on the worker path the lines themselves,
 * unread; in a window that merges its own market, that market's changes.
 */
export function routeLines(lines: readonly string[], { inWindowMarketId }: RouteOptions): RoutedLines {
  const items: PendingItem[] = [];
  const warnings: string[] = [];
  for (const line of lines) {
    if (line === '' || isBlank(line)) continue;
    if (inWindowMarketId !== null && !line.includes(inWindowMarketId) && !line.includes('connectionClosed') && !line.includes('errorCode')) {
      continue;
    }
    if (line.includes('connectionClosed') || line.includes('errorCode')) {
      const closed = readLine(line);
      if (closed?.connectionClosed === true && (closed.errorCode === 'NOT_AUTHORIZED' || closed.errorCode === 'INVALID_SESSION_INFORMATION')) {
        warnings.push(closed.errorCode);
        // The native side reports an invalid session on its own.
        if (closed.errorCode === 'INVALID_SESSION_INFORMATION') continue;
      }
    }
    if (inWindowMarketId === null) {
      if (!line.includes('"HEARTBEAT"')) items.push(line);
      continue;
    }
    const parsed = readLine(line);
    const changes = parsed ? inWindowChanges(parsed, inWindowMarketId) : [];
    if (changes.length > 0) items.push(changes);
  }
  return { items, warnings };
}
