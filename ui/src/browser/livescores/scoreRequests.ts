import { buildExchangeHeaders, EXCHANGE_WEBSITE, INTERNATIONAL, JSON_HEADERS, type StoredJurisdiction } from '../../session';
import { idText } from '../navigation/navigationNode';
import {
  LIVE_SOURCE_EXCHANGE, type ListResult, type LiveMarket, type ScoreRequest, type ScoreRequestContext,
  type ScoreRequestEntry, type SingleResult,
} from './liveScoreTypes';

const SCOPES = Object.freeze(['eventTime', 'eventResult']);

/** The exchange-wide scores endpoint and the public web site the football service wants as origin. */
export function scoreEndpoints(exchange: StoredJurisdiction): { globalScoresUrl: string; siteOrigin: string } {
  // A test build's loopback site serves every score service from its own origin.
  if (__KELVARIN_TEST_BUILD__ && exchange.name === 'Loopback' && exchange.tennisScoresUrl && exchange.baseUrl) {
    return { globalScoresUrl: exchange.tennisScoresUrl, siteOrigin: exchange.baseUrl };
  }
  return { globalScoresUrl: INTERNATIONAL.tennisScoresUrl, siteOrigin: EXCHANGE_WEBSITE };
}

/** The distinct, non-empty event ids of the markets, in first-seen order. */
export function eventIdsOf(markets: readonly LiveMarket[] | undefined): string[] {
  const ids = new Set<string>();
  for (const market of markets ?? []) {
    const id = idText(market?.event?.id);
    if (id !== '') ids.add(id);
  }
  return [...ids];
}

const updateKeys = (ids: readonly string[]) => ids.map((eventId) => ({ eventId }));

function scoresRpc(url: string | undefined, method: string, params: unknown, context: ScoreRequestContext): ScoreRequest {
  return {
    url: url ?? '',
    method: 'POST',
    headers: buildExchangeHeaders(context.exchangeToken, context.exchange.appKey ?? ''),
    body: JSON.stringify([{ jsonrpc: '2.0', method: `ScoresAPING/v1.0/${method}`, params, id: 1 }]),
  };
}

// The first element's `result` of a batch answer; null when the shape is not that.
function rpcResult(data: unknown): readonly Record<string, unknown>[] | null {
  if (!Array.isArray(data)) return null;
  const result = (data[0] as { result?: unknown } | undefined)?.result;
  return Array.isArray(result) ? (result as Record<string, unknown>[]) : null;
}

/** The last `server` and `firstToServe` of the incidents, in ascending sequence; keys never set are left out. */
export function serveFromIncidents(incidents: unknown): { server?: unknown; firstToServe?: unknown } {
  const serve: { server?: unknown; firstToServe?: unknown } = {};
  if (incidents === null || typeof incidents !== 'object') return serve;
  const byNumber = incidents as Record<string, { values?: Record<string, unknown> } | undefined>;
  const keys = Object.keys(byNumber).sort((a, b) => Number(a) - Number(b));
  for (const key of keys) {
    const values = byNumber[key]?.values;
    if (!values) continue;
    if (values.server !== undefined && values.server !== null && values.server !== '') serve.server = values.server;
    if (values.firstToServe !== undefined && values.firstToServe !== null && values.firstToServe !== '') {
      serve.firstToServe = values.firstToServe;
    }
  }
  return serve;
}

function byEventId(items: readonly Record<string, unknown>[], value: (item: Record<string, unknown>) => unknown): ListResult {
  const result: ListResult = {};
  for (const item of items) {
    const id = idText(item.eventId);
    if (id !== '') result[id] = { [LIVE_SOURCE_EXCHANGE]: value(item) };
  }
  return result;
}

const footballList: ScoreRequestEntry<ListResult> = {
  scopes: SCOPES,
  snapshot: true,
  requestFn(context) {
    const ids = eventIdsOf(context.liveMarkets);
    if (ids.length === 0) return null;
    const { siteOrigin } = scoreEndpoints(context.exchange);
    const query = new URLSearchParams([
      ['alt', 'json'],
      ['locale', 'pt_BR'],
      ['productType', 'EXCHANGE'],
      ['regionCode', 'UK'],
      ['eventIds', ids.join(',')],
    ]);
    return {
      url: `${context.exchange.footballScoresUrl ?? ''}?${query.toString()}`,
      method: 'GET',
      headers: { ...JSON_HEADERS, referer: siteOrigin, origin: siteOrigin },
    };
  },
  responseFn: (data) => (Array.isArray(data) ? byEventId(data as Record<string, unknown>[], (item) => item) : null),
};

const tennisScoresList: ScoreRequestEntry<ListResult> = {
  scopes: SCOPES,
  requestFn(context) {
    const ids = eventIdsOf(context.liveMarkets);
    return ids.length === 0 ? null : scoresRpc(context.exchange.tennisScoresUrl, 'listScores', { updateKeys: updateKeys(ids) }, context);
  },
  responseFn(data) {
    const items = rpcResult(data);
    return items ? byEventId(items, (item) => item) : null;
  },
};

const tennisIncidentsList: ScoreRequestEntry<ListResult> = {
  scopes: SCOPES,
  requestFn(context) {
    const ids = eventIdsOf(context.liveMarkets);
    if (ids.length === 0) return null;
    const { globalScoresUrl } = scoreEndpoints(context.exchange);
    return scoresRpc(globalScoresUrl, 'listIncidents', { updateKeys: updateKeys(ids) }, context);
  },
  responseFn(data) {
    const items = rpcResult(data);
    if (!items) return null;
    return byEventId(
      items.filter((item) => item.incidents !== undefined),
      (item) => serveFromIncidents(item.incidents),
    );
  },
};

const single = (results: Record<string, unknown> | null): SingleResult | null =>
  results ? { provider: LIVE_SOURCE_EXCHANGE, results } : null;

const tennisScoresSingle: ScoreRequestEntry<SingleResult> = {
  scopes: SCOPES,
  requestFn: (context) =>
    context.id ? scoresRpc(context.exchange.tennisScoresUrl, 'listScores', { updateKeys: updateKeys([String(context.id)]) }, context) : null,
  responseFn(data) {
    const first = rpcResult(data)?.[0];
    return single(first && first.eventId !== undefined && first.eventId !== null ? first : null);
  },
};

const tennisIncidentsSingle: ScoreRequestEntry<SingleResult> = {
  scopes: SCOPES,
  requestFn(context) {
    if (!context.id) return null;
    const { globalScoresUrl } = scoreEndpoints(context.exchange);
    return scoresRpc(globalScoresUrl, 'listIncidents', { updateKeys: updateKeys([String(context.id)]) }, context);
  },
  responseFn(data) {
    const first = rpcResult(data)?.[0];
    if (!first) return null;
    const serve = serveFromIncidents(first.incidents);
    return single(Object.keys(serve).length > 0 ? serve : null);
  },
};

const racingSingle: ScoreRequestEntry<SingleResult> = {
  scopes: SCOPES,
  requestFn: (context) =>
    context.id ? scoresRpc(context.exchange.tennisScoresUrl, 'listRaceDetails', { meetingIds: [String(context.id)] }, context) : null,
  responseFn(data) {
    const items = rpcResult(data);
    if (!items || items.length === 0) return null;
    const races = items.map(({ raceId, raceStatus, lastUpdated, responseCode }) => ({ raceId, raceStatus, lastUpdated, responseCode }));
    return single({ races });
  },
};

/** Per sport id: the list requests (many events at once) and the single requests (one event). */
export const exchangeScoreRequests: Readonly<
  Record<string, { readonly list?: readonly ScoreRequestEntry<ListResult>[]; readonly single?: readonly ScoreRequestEntry<SingleResult>[] }>
> = Object.freeze({
  1: { list: [footballList] },
  2: { list: [tennisScoresList, tennisIncidentsList], single: [tennisScoresSingle, tennisIncidentsSingle] },
  7: { single: [racingSingle] },
});
