// Which in-play events have live video: the request for the exchange's scores-and-broadcast
// document and the reading of its answer; pure.
import { JSON_HEADERS, type StoredJurisdiction } from '../../../session';
import { scoreEndpoints } from '../../livescores/scoreRequests';

export interface VideoRequest {
  readonly url: string;
  readonly method: 'GET';
  readonly headers: Record<string, string>;
}

/** The distinct event ids, sorted, so the same markets always ask the same question. */
export function videoEventIds(markets: readonly { readonly event?: { readonly id?: unknown } | null }[]): string[] {
  const ids = new Set<string>();
  for (const market of markets) {
    const id = market.event?.id;
    if ((typeof id === 'string' && id !== '') || typeof id === 'number') ids.add(String(id));
  }
  return [...ids].sort();
}

/** The football scores address with its last path segment replaced; null without ids or address. */
export function videoRequest(exchange: StoredJurisdiction, eventIds: readonly string[]): VideoRequest | null {
  if (eventIds.length === 0 || !exchange.footballScoresUrl) return null;
  const url = new URL(exchange.footballScoresUrl);
  url.pathname = url.pathname.replace(/[^/]*$/, 'scoresAndBroadcast');
  url.search = new URLSearchParams([
    ['alt', 'json'], ['regionCode', 'UK'], ['locale', 'en_GB'], ['eventIds', eventIds.join(',')],
  ]).toString();
  const { siteOrigin } = scoreEndpoints(exchange);
  return { url: url.toString(), method: 'GET', headers: { ...JSON_HEADERS, referer: siteOrigin, origin: siteOrigin } };
}

/** The event ids of the answer's items whose broadcast has live video. */
export function liveVideoIdsOf(answer: unknown): Set<string> {
  const ids = new Set<string>();
  if (!Array.isArray(answer)) return ids;
  for (const item of answer) {
    const entry = item as { eventId?: unknown; broadcasts?: { isLiveVideoAvailable?: unknown } } | null;
    const id = entry?.eventId;
    if (entry?.broadcasts?.isLiveVideoAvailable === true && (typeof id === 'string' || typeof id === 'number')) ids.add(String(id));
  }
  return ids;
}

/** The set to keep after an answer: the old one when the request failed or nothing changed. */
export function nextVideoIds(previous: ReadonlySet<string>, answer: { ok: true; data: unknown } | { ok: false }): ReadonlySet<string> {
  if (!answer.ok) return previous;
  const next = liveVideoIdsOf(answer.data);
  const same = next.size === previous.size && [...next].every((id) => previous.has(id));
  return same ? previous : next;
}
