import { buildExchangeHeaders, type StoredJurisdiction } from '../../session';
import { fetch } from '../../utils';
import type { MarketRequests, MarketRequestsOptions } from '../engine/marketService';
import type { Change } from '../engine/types';

const CATALOGUE_PROJECTION = [
  'COMPETITION', 'EVENT', 'EVENT_TYPE', 'RUNNER_DESCRIPTION', 'RUNNER_METADATA', 'MARKET_DESCRIPTION', 'MARKET_START_TIME',
];

/** The first record of a JSON-RPC answer's result list, or an error with the exchange's text. */
export function firstResult(answer: unknown): Change | null {
  const body = Array.isArray(answer) ? answer[0] : answer;
  if (body === null || typeof body !== 'object') throw new Error('the exchange answered no JSON-RPC body');
  const { result, error } = body as { result?: unknown; error?: unknown };
  if (error !== undefined) throw new Error(`the exchange refused the read: ${JSON.stringify(error).slice(0, 200)}`);
  if (!Array.isArray(result)) return null;
  const first: unknown = result[0];
  return first !== null && typeof first === 'object' ? (first as Change) : null;
}

async function rpc(exchangeToken: string, exchange: StoredJurisdiction, method: string, params: unknown): Promise<Change | null> {
  const url = exchange.bettingUrl;
  if (!url || !exchange.appKey) throw new Error('the exchange has no betting address');
  const answer = await fetch(url, {
    method: 'POST',
    headers: buildExchangeHeaders(exchangeToken, exchange.appKey),
    body: [{ jsonrpc: '2.0', method: `SportsAPING/v1.0/${method}`, params, id: 1 }],
  });
  if (!answer) throw new Error('no answer');
  if (!answer.ok) throw new Error(`HTTP ${answer.status}`);
  return firstResult(answer.data);
}

/** The two market reads the market service needs: one market's catalogue and its book. */
export function makeMarketReads({ exchangeToken, exchange, locale }: MarketRequestsOptions): MarketRequests | null {
  if (!exchangeToken) return null;
  const row = (exchange ?? {}) as StoredJurisdiction;
  return {
    getSingleMarketInfo: ({ marketId }) =>
      rpc(exchangeToken, row, 'listMarketCatalogue', {
        filter: { marketIds: [marketId] }, maxResults: '1', marketProjection: CATALOGUE_PROJECTION, locale,
      }),
    getNewMarketInfo: ({ marketId }) =>
      rpc(exchangeToken, row, 'listMarketBook', {
        marketIds: [marketId],
        priceProjection: { priceData: ['EX_ALL_OFFERS', 'EX_TRADED'] },
        orderProjection: 'EXECUTABLE',
        matchProjection: 'ROLLED_UP_BY_AVG_PRICE',
      }),
  };
}
