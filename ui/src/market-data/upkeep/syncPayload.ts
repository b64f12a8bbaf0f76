import type { MarketMap } from '../engine/batch';
import { marketIdOfLabel } from '../active/currentMarket';

/** A copy of the main window's map is refused above this size. */
export const MAX_SYNC_PAYLOAD_CHARS = 64 * 1024 * 1024;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  value !== null && typeof value === 'object' && !Array.isArray(value);

/** The market map of a "sync-data" payload: JSON text or an object; an empty map for anything else. */
export function readMarketMapPayload(payload: unknown): MarketMap {
  if (typeof payload === 'string') {
    if (payload.length > MAX_SYNC_PAYLOAD_CHARS) return {};
    try {
      const parsed: unknown = JSON.parse(payload);
      return isRecord(parsed) ? (parsed as MarketMap) : {};
    } catch {
      return {};
    }
  }
  return isRecord(payload) ? (payload as MarketMap) : {};
}

/**
 * The market a "market-window-closed" notice removes: only a market-view window announces its
 * own close, so the notice counts only when its sender's label names the same market.
 */
export function closedMarketOf(source: string | null, payload: unknown): string | null {
  if (source === null || !source.endsWith(':::marketView')) return null;
  const body = typeof payload === 'string' && payload.length < 1024 ? safeParse(payload) : payload;
  const marketId = isRecord(body) ? body.marketId : undefined;
  if (typeof marketId !== 'string' || marketIdOfLabel(source) !== marketId) return null;
  return marketId;
}

function safeParse(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}
