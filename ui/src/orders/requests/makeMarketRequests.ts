import { buildExchangeHeaders, type StoredJurisdiction } from '../../session';
import { buildBody, fetch as shellFetch, invoke as shellInvoke, responseTypes, type FetchOptions } from '../../utils';
import { rpcBody } from '../transport/requestBodies';
import {
  exchangeErrorCode, halves, joinByMarketId, liftDelayModels, MAX_MARKET_RESULTS, pagesOf, requestError, sampleRunners,
  type TimeWindow,
} from './marketRequestParts';

type Json = Record<string, unknown>;
type Answer = { readonly status: number; readonly data: unknown } | null;

export interface MarketRequestDeps {
  readonly fetch: (url: string, options: FetchOptions) => Promise<Answer>;
  readonly invoke: (command: string, args: Record<string, unknown>) => Promise<unknown>;
  readonly now: () => number;
  readonly warn: (...args: unknown[]) => void;
}

const defaultDeps: MarketRequestDeps = {
  fetch: (url, options) => shellFetch(url, options),
  invoke: (command, args) => shellInvoke(command, args),
  now: () => Date.now(),
  warn: (...args) => console.warn(...args),
};

export interface MarketRequestOptions {
  readonly exchangeToken: string | null | undefined;
  readonly exchange: StoredJurisdiction | null | undefined;
  readonly locale?: string;
  /** The exchange's runner-chart image address, from the jurisdiction data. */
  readonly runnerChartUrl?: string;
}

const CATALOGUE_PROJECTIONS = [
  'COMPETITION', 'EVENT', 'EVENT_TYPE', 'RUNNER_DESCRIPTION', 'RUNNER_METADATA', 'MARKET_DESCRIPTION', 'MARKET_START_TIME',
];
const FAVOURITE_TYPES = ['MATCH_ODDS', 'WIN', 'ANTEPOST_WIN', 'MONEY_LINE'];
const FAVOURITE_PROJECTION = ['EVENT', 'EVENT_TYPE', 'MARKET_START_TIME', 'COMPETITION', 'RUNNER_DESCRIPTION'];
const EVENT_LEFT_OUT = new Set(['DOUBLE_CHANCE', 'ASIAN_HANDICAP', 'HANDICAP', 'TOTAL_POINTS_LINE', 'ALT_TOTAL_GOALS']);

const asRecord = (value: unknown): Json | undefined =>
  value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Json) : undefined;
const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const DAY_MS = 24 * 60 * 60 * 1000;

function toBase64(bytes: Uint8Array): string {
  let binary = '';
  for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return btoa(binary);
}

/** The read side of the exchange's betting API for one session, or nothing without a token and key. */
export function makeMarketRequests(
  { exchangeToken, exchange, locale = 'en', runnerChartUrl }: MarketRequestOptions,
  deps: MarketRequestDeps = defaultDeps,
) {
  const appKey = exchange?.appKey;
  if (!exchangeToken || !appKey) return undefined;
  const bettingUrl = exchange?.bettingUrl ?? '';
  const headers = buildExchangeHeaders(exchangeToken, appKey);
  const today = () => new Date(deps.now()).toISOString();
  const yesterday = () => new Date(deps.now() - DAY_MS).toISOString();

  const rpc = (method: string, params: Json) =>
    deps.fetch(bettingUrl, { method: 'POST', headers, body: buildBody(rpcBody(method, params)) });
  const ok = (answer: Answer) => answer !== null && answer.status === 200 && exchangeErrorCode(answer.data) === undefined;
  const resultOf = (answer: Answer) => asRecord(answer?.data)?.result;

  /** Raises a request error for a failed answer; a thrown failure passes as it is. */
  const strict = async (label: string, method: string, params: Json) => {
    const answer = await rpc(method, params);
    if (!ok(answer)) throw requestError(label, answer?.status ?? 0, answer?.data);
    return resultOf(answer);
  };
  /** Nothing for a failed answer; a thrown failure becomes a plain error. */
  const lenient = async (method: string, params: Json) => {
    try {
      const answer = await rpc(method, params);
      return ok(answer) ? resultOf(answer) : undefined;
    } catch (cause) {
      throw new Error(`${method} failed: ${cause instanceof Error ? cause.message : String(cause)}`, { cause });
    }
  };
  /** An exchange error raises its code; any other failed answer gives `empty`. */
  const coded = async <T>(method: string, params: Json, empty: T) => {
    const answer = await rpc(method, params);
    const code = exchangeErrorCode(answer?.data);
    if (code !== undefined) throw Object.assign(new Error(code), { errorCode: code });
    return answer?.status === 200 ? resultOf(answer) : empty;
  };

  async function favouriteWindow(label: string, live: boolean, sportIds: unknown, window: TimeWindow, depth: number): Promise<unknown> {
    const filter: Json = { eventTypeIds: sportIds, inPlayOnly: live, marketTypeCodes: FAVOURITE_TYPES };
    if (live) filter.turnInPlayEnabled = true;
    if (window.from || window.to) filter.marketStartTime = { ...(window.from ? { from: window.from } : {}), ...(window.to ? { to: window.to } : {}) };
    const result = await strict(label, 'listMarketCatalogue', {
      filter, locale, sort: 'MAXIMUM_TRADED', maxResults: MAX_MARKET_RESULTS, marketProjection: FAVOURITE_PROJECTION,
    });
    const markets = listOf(result);
    if (markets.length < MAX_MARKET_RESULTS) return markets;
    const split = halves(window, depth);
    if (!split) {
      deps.warn(`[${label}] a full page of ${markets.length} markets could not be split further; the list may be incomplete`);
      return markets;
    }
    const [first, second] = await Promise.all(split.map((half) => favouriteWindow(label, live, sportIds, half, depth + 1)));
    if (!Array.isArray(first)) return first;
    if (!Array.isArray(second)) return second;
    return joinByMarketId(first, second);
  }

  const favouriteMarkets = async (label: string, live: boolean, { sportIds, startTime, endTime }: Json) =>
    favouriteWindow(label, live, sportIds, { from: startTime as string | undefined, to: endTime as string | undefined }, 0);

  async function sample(sportId: unknown, marketType: unknown, withSport: boolean) {
    const filter: Json = { marketTypeCodes: [marketType], inPlayOnly: false, marketStartTime: { from: today() } };
    if (withSport) filter.eventTypeIds = [sportId];
    const result = await coded('listMarketCatalogue', {
      filter, sort: 'MAXIMUM_TRADED', maxResults: 6, locale, marketProjection: ['RUNNER_DESCRIPTION'],
    }, null);
    return result === null ? null : sampleRunners(listOf(result));
  }

  return Object.freeze({
    async getNavigationMarketsInfo() {
      const url = `${exchange?.baseUrl ?? ''}/exchange/betting/rest/v1/${locale}/navigation/menu.json`;
      const answer = await deps.fetch(url, { method: 'GET', headers });
      if (answer === null || answer.status !== 200) throw requestError('navigation', answer?.status ?? 0, answer?.data);
      return asRecord(answer.data)?.children;
    },
    getFavouriteMarketsInfo: ({ sportIds, inPlay = false }: Json) =>
      lenient('listEvents', { filter: { eventTypeIds: sportIds, inPlayOnly: inPlay, marketStartTime: { from: yesterday() } }, maxResults: 100, locale }),
    async getInPlayEnabledEvents() {
      const result = await strict('inPlayEnabledEvents', 'listEvents', { filter: { turnInPlayEnabled: true }, locale });
      return listOf(result).filter((entry) => asRecord(asRecord(entry)?.event)?.inPlayEnabled === true || asRecord(entry)?.inPlayEnabled === true);
    },
    async getInLiveEvents() {
      const result = await strict('inLiveEvents', 'listEvents', { filter: { inPlayOnly: true }, locale });
      return listOf(result).filter((entry) => asRecord(asRecord(entry)?.event)?.inPlay === true || asRecord(entry)?.inPlay === true);
    },
    getLiveFavMarkets: (args: Json) => favouriteMarkets('liveFavMarkets', true, args),
    getInPlayEnabledFavMarkets: (args: Json) => favouriteMarkets('inPlayEnabledFavMarkets', false, args),
    async getSingleMarketInfo({ marketId }: { marketId: string }) {
      let answer: unknown;
      try {
        answer = await deps.invoke('fetch_market_catalogue', { bettingUrl, appKey, ssoid: exchangeToken, marketId, locale });
      } catch (error) {
        console.error('[CATALOG] invoke rejected', error);
        throw error;
      }
      const record = asRecord(answer);
      if (record?.error !== undefined) {
        console.error('[CATALOG] RPC error', record.error);
        return undefined;
      }
      const first = listOf(record?.result)[0];
      if (first === undefined) {
        console.error('[CATALOG] empty result', marketId);
        return undefined;
      }
      return liftDelayModels(first);
    },
    async getNewMarketInfo({ marketId }: { marketId: string }) {
      const result = await lenient('listMarketBook', {
        marketIds: [marketId], priceProjection: { priceData: ['EX_ALL_OFFERS', 'EX_TRADED'], virtualise: 'true' }, orderProjection: 'ALL', locale,
      });
      return listOf(result)[0];
    },
    async getOpenBets() {
      const result = await strict('openBets', 'listCurrentOrders', { dateRange: {} });
      return listOf(asRecord(result)?.currentOrders);
    },
    fetchActiveMarketsInfo: ({ marketIds }: { marketIds: readonly string[] }) =>
      lenient('listMarketBook', { marketIds, priceProjection: { priceData: [], virtualise: 'true' }, orderProjection: 'ALL', locale }),
    async fetchMarketCatalogueByIds({ marketIds }: { marketIds: readonly string[] }) {
      const result = await lenient('listMarketCatalogue', {
        filter: { marketIds }, maxResults: '100', marketProjection: CATALOGUE_PROJECTIONS, locale,
      });
      return Array.isArray(result) ? result.map(liftDelayModels) : result;
    },
    async fetchRunnersInfo({ marketIds }: { marketIds: readonly string[] }) {
      const pages = pagesOf(marketIds);
      const answers = await Promise.allSettled(pages.map((page) => strict('marketBook', 'listMarketBook', { marketIds: page, locale })));
      const failures = answers.filter((answer) => answer.status === 'rejected');
      if (pages.length > 0 && failures.length === pages.length) throw (failures[0] as PromiseRejectedResult).reason;
      if (failures.length > 0) {
        deps.warn(`[marketBook] ${failures.length}/${pages.length} price pages failed; their markets are listed without prices`);
      }
      return answers.flatMap((answer) => (answer.status === 'fulfilled' ? listOf(answer.value) : []));
    },
    async fetchRunnerChart({ marketId, selectionId, handicap = 0, logarithmic = false }: Json) {
      if (!runnerChartUrl) return undefined;
      const query = new URLSearchParams({ marketId: String(marketId), selectionId: String(selectionId), handicap: String(handicap), logarithmic: String(logarithmic) });
      try {
        const answer = await deps.fetch(`${runnerChartUrl}?${query}`, { method: 'GET', headers, responseType: responseTypes.Binary });
        if (answer === null || answer.status !== 200 || !(answer.data instanceof Uint8Array)) return undefined;
        return `data:image/jpeg;base64,${toBase64(answer.data)}`;
      } catch (cause) {
        throw new Error(`runner chart failed: ${cause instanceof Error ? cause.message : String(cause)}`, { cause });
      }
    },
    async getMarketMatches({ marketId }: { marketId: string }) {
      try {
        const answer = await rpc('listMarketBook', {
          marketIds: [marketId], priceProjection: { priceData: [] }, orderProjection: 'ALL', matchProjection: 'NO_ROLLUP', locale,
        });
        return ok(answer) ? listOf(resultOf(answer)) : [];
      } catch {
        return [];
      }
    },
    async getClearedOrders({ marketId }: { marketId: string }) {
      try {
        const answer = await rpc('listClearedOrders', {
          betStatus: 'SETTLED', groupBy: 'BET', marketIds: [marketId], includeItemDescription: false, recordCount: 1000,
        });
        return ok(answer) ? listOf(asRecord(resultOf(answer))?.clearedOrders) : [];
      } catch {
        return [];
      }
    },
    async getSingleEventInfo({ eventId, eventIds }: Json) {
      const ids = Array.isArray(eventIds) ? eventIds.map(String) : [String(eventId)];
      const result = await strict('singleEventInfo', 'listMarketCatalogue', {
        filter: { eventIds: ids }, locale, marketProjection: ['EVENT', 'MARKET_START_TIME', 'MARKET_DESCRIPTION'], maxResults: '1000',
      });
      return listOf(result)
        .filter((market) => !EVENT_LEFT_OUT.has(String(asRecord(asRecord(market)?.description)?.marketType ?? '')))
        .map(liftDelayModels);
    },
    async getMarketTypeSampleInfo({ sportId, marketType }: Json) {
      const first = await sample(sportId, marketType, true);
      if (first !== null && first.length === 0) return sample(sportId, marketType, false);
      return first;
    },
    async getSportMarketTypes({ sportId }: Json) {
      const result = await coded('listMarketTypes', { filter: { eventTypeIds: [sportId], marketStartTime: { from: today() } }, locale }, []);
      return listOf(result).map((entry) => asRecord(entry)?.marketType);
    },
    async getSportCompetitions({ sportId }: Json) {
      const result = await coded('listCompetitions', { filter: { eventTypeIds: [sportId], marketStartTime: { from: yesterday() } }, locale }, []);
      return listOf(result).flatMap((entry) => {
        const id = asRecord(asRecord(entry)?.competition)?.id;
        return id === undefined || id === null ? [] : [{ ...asRecord(entry), id: String(id), region: asRecord(entry)?.competitionRegion }];
      });
    },
  });
}

export type MarketRequestService = NonNullable<ReturnType<typeof makeMarketRequests>>;
