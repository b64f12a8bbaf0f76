import { describe, expect, it, vi } from 'vitest';
import { makeMarketRequests, type MarketRequestDeps } from './makeMarketRequests';
import { sampleRunners } from './marketRequestParts';

const exchange = { appKey: 'k', bettingUrl: 'https://api.test/rpc', baseUrl: 'https://www.test' };
type Call = { method: string; params: Record<string, unknown> };

function service(answer: (call: Call) => unknown, extra: Partial<MarketRequestDeps> = {}) {
  const calls: Call[] = [];
  const warn = vi.fn();
  const fetch = vi.fn(async (_url: string, options: { body?: unknown }) => {
    const body = JSON.parse(String(options.body));
    const call = { method: body.method.replace('SportsAPING/v1.0/', ''), params: body.params };
    calls.push(call);
    const data = await answer(call);
    return data instanceof Error ? { status: 500, data: data.message } : { status: 200, data: { result: data } };
  });
  const requests = makeMarketRequests(
    { exchangeToken: 't', exchange, locale: 'pt' },
    { fetch, invoke: async () => null, now: () => Date.parse('2030-01-02T00:00:00.000Z'), warn, ...extra },
  );
  if (!requests) throw new Error('no service');
  return { requests, calls, warn, fetch };
}

const markets = (count: number, from = 0) => Array.from({ length: count }, (_, i) => ({ marketId: `1.${from + i}` }));

describe('paging', () => {
  it('price pages of 100 go out together: 250 ids make 100, 100 and 50', async () => {
    const { requests, calls } = service((call) => (call.params.marketIds as string[]).map((marketId) => ({ marketId })));
    const ids = markets(250).map((m) => m.marketId);
    const books = await requests.fetchRunnersInfo({ marketIds: ids });
    expect(calls.map((call) => (call.params.marketIds as string[]).length)).toEqual([100, 100, 50]);
    expect(books).toHaveLength(250);
  });

  it('a failed price page leaves its markets out, with a warning; all failing throws', async () => {
    const { requests, warn } = service((call) => ((call.params.marketIds as string[])[0] === '1.100' ? new Error('busy') : []));
    await requests.fetchRunnersInfo({ marketIds: markets(150).map((m) => m.marketId) });
    expect(warn).toHaveBeenCalledWith('[marketBook] 1/2 price pages failed; their markets are listed without prices');
    const failing = service(() => new Error('busy'));
    await expect(failing.requests.fetchRunnersInfo({ marketIds: ['1.1'] })).rejects.toThrow('marketBook http 500');
  });

  it.each([
    ['a full page of a day splits in halves, joined without duplicates', '2030-01-01T00:00:00.000Z', '2030-01-02T00:00:00.000Z', 3, 1498],
    ['a window of 90 seconds is not split', '2030-01-01T00:00:00.000Z', '2030-01-01T00:01:30.000Z', 1, 1000],
  ])('%s', async (_, startTime, endTime, requestCount, found) => {
    const { requests, calls, warn } = service((call) => {
      const window = (call.params.filter as { marketStartTime: { from: string; to: string } }).marketStartTime;
      if (window.from === startTime && window.to === endTime) return markets(1000);
      return window.from === startTime ? markets(500) : markets(999, 499);
    });
    const result = await requests.getInPlayEnabledFavMarkets({ sportIds: ['1'], startTime, endTime });
    expect(calls).toHaveLength(requestCount);
    expect(result).toHaveLength(found);
    if (requestCount === 1) {
      expect(warn).toHaveBeenCalledWith('[inPlayEnabledFavMarkets] a full page of 1000 markets could not be split further; the list may be incomplete');
    }
  });

  it('stops splitting six levels deep', async () => {
    const { requests, calls } = service(() => markets(1000));
    await requests.getLiveFavMarkets({ sportIds: ['1'], startTime: '2030-01-01T00:00:00.000Z', endTime: '2030-03-01T00:00:00.000Z' });
    expect(calls).toHaveLength(2 ** 7 - 1);
    expect(calls[0]?.params.filter).toMatchObject({ turnInPlayEnabled: true, inPlayOnly: true, marketTypeCodes: ['MATCH_ODDS', 'WIN', 'ANTEPOST_WIN', 'MONEY_LINE'] });
  });
});

describe('requests', () => {
  it.each([
    ['getInLiveEvents', {}, 'listEvents', { filter: { inPlayOnly: true }, locale: 'pt' }],
    ['getInPlayEnabledEvents', {}, 'listEvents', { filter: { turnInPlayEnabled: true }, locale: 'pt' }],
    ['getOpenBets', {}, 'listCurrentOrders', { dateRange: {} }],
    ['getClearedOrders', { marketId: '1.5' }, 'listClearedOrders',
      { betStatus: 'SETTLED', groupBy: 'BET', marketIds: ['1.5'], includeItemDescription: false, recordCount: 1000 }],
    ['fetchMarketCatalogueByIds', { marketIds: ['1.5'] }, 'listMarketCatalogue', {
      filter: { marketIds: ['1.5'] }, maxResults: '100', locale: 'pt',
      marketProjection: ['COMPETITION', 'EVENT', 'EVENT_TYPE', 'RUNNER_DESCRIPTION', 'RUNNER_METADATA', 'MARKET_DESCRIPTION', 'MARKET_START_TIME'] }],
    ['getSportCompetitions', { sportId: '1' }, 'listCompetitions', { filter: { eventTypeIds: ['1'], marketStartTime: { from: '2030-01-01T00:00:00.000Z' } }, locale: 'pt' }],
  ] as const)('%s sends %s', async (member, args, method, params) => {
    const { requests, calls } = service(() => ({ currentOrders: [], clearedOrders: [] }));
    await (requests[member] as (a: unknown) => Promise<unknown>)(args).catch(() => undefined);
    expect(calls[0]).toEqual({ method, params });
  });

  it.each([
    ['openBets', 'getOpenBets', { data: { APINGException: { errorCode: 'INVALID_SESSION_INFORMATION' } } }, 'openBets INVALID_SESSION_INFORMATION'],
    ['inLiveEvents', 'getInLiveEvents', { code: -32601 }, 'inLiveEvents -32601'],
  ] as const)('%s fails with its label and the exchange code', async (_, member, error, message) => {
    const fetch = vi.fn(async () => ({ status: 200, data: { error } }));
    const { requests } = service(() => null, { fetch });
    await expect((requests[member] as () => Promise<unknown>)()).rejects.toMatchObject({ message, errorCode: message.split(' ')[1] });
  });

  it('lists cleared orders, and nothing on a failure', async () => {
    expect(await service(() => ({ clearedOrders: [{ betId: '1' }] })).requests.getClearedOrders({ marketId: '1.5' })).toEqual([{ betId: '1' }]);
    expect(await service(() => new Error('x')).requests.getClearedOrders({ marketId: '1.5' })).toEqual([]);
  });

  it('reads one catalogue through the native command and lifts its delay models', async () => {
    const invoke = vi.fn(async () => ({ result: [{ marketId: '1.5', description: { betDelayModels: ['PASSIVE'] } }] }));
    const { requests } = service(() => null, { invoke });
    expect(await requests.getSingleMarketInfo({ marketId: '1.5' })).toMatchObject({ betDelayModels: ['PASSIVE'] });
    expect(invoke).toHaveBeenCalledWith('fetch_market_catalogue', { bettingUrl: exchange.bettingUrl, appKey: 'k', ssoid: 't', marketId: '1.5', locale: 'pt' });
  });

  it.each([
    ['priority 1 named alike keeps the name; other positions are favourites by rank', [
      { runners: [{ selectionId: 1, sortPriority: 1, runnerName: 'The Draw' }, { selectionId: 2, sortPriority: 3, runnerName: 'A' }] },
      { runners: [{ selectionId: 3, sortPriority: 1, runnerName: 'The Draw' }, { selectionId: 4, sortPriority: 3, runnerName: 'B' }] },
    ], [
      { selectionId: 1, sortPriority: 1, runnerName: 'The Draw', dynamic: false },
      { selectionId: 2, sortPriority: 3, runnerName: 'Favourite 1', dynamic: true },
    ]],
  ])('sample runners: %s', (_, sampled, expected) => expect(sampleRunners(sampled)).toEqual(expected));

  it('no service without a token or key', () => {
    expect(makeMarketRequests({ exchangeToken: '', exchange })).toBeUndefined();
  });
});
