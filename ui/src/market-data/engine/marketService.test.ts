// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { createMarketEngines } from './engines';
import { createMarketService, type MarketRequests } from './marketService';
import type { Change, MarketState } from './types';

const { markets } = createMarketEngines();

const catalogue: Change = {
  marketId: '1.7',
  marketName: 'Match Odds',
  marketStartTime: '2022-07-11T11:00:00.000Z',
  event: { id: '31573045', name: 'Nadal v Kyrgios' },
  eventType: { id: '2' },
  runners: [
    { selectionId: 11, runnerName: 'Nadal', sortPriority: 1 },
    { selectionId: 22, runnerName: 'Kyrgios', sortPriority: 2 },
  ],
};
const book: Change = { marketId: '1.7', status: 'OPEN', inplay: false, runners: [{ selectionId: 11, lastPriceTraded: 1.5, totalMatched: 10 }] };

function service(requests: Partial<MarketRequests> | null) {
  const fake = requests && {
    getSingleMarketInfo: vi.fn(async () => catalogue),
    getNewMarketInfo: vi.fn(async () => book),
    ...requests,
  };
  const made = createMarketService({ markets, exchangeToken: 't', exchange: {}, makeMarketRequests: () => fake, betCommission: 0.04 });
  return { made, fake };
}

describe('opening a market', () => {
  it('names the market from the catalogue and prices it from the book', async () => {
    const { made, fake } = service({});
    const market = await made.openMarketById({ marketId: '1.7' });
    expect(market).toMatchObject({ marketName: 'Match Odds', status: 'OPEN', inplay: false });
    expect(market.runners.map((runner) => runner.runnerName)).toEqual(['Nadal', 'Kyrgios']);
    expect(market.runners[0]?.lastPriceTraded).toBe(1.5);
    expect(fake?.getSingleMarketInfo).toHaveBeenCalledTimes(1);
  });

  it('asks for the catalogue twice at most when it comes back empty', async () => {
    const getSingleMarketInfo = vi.fn(async () => null);
    const { made } = service({ getSingleMarketInfo });
    const market = await made.openMarketById({ marketId: '1.7', marketName: 'cached' });
    expect(getSingleMarketInfo).toHaveBeenCalledTimes(2);
    expect(market.status).toBe('OPEN');
  });

  it('does without the catalogue when the record is complete', async () => {
    const { made, fake } = service({});
    await made.openMarketById(catalogue);
    expect(fake?.getSingleMarketInfo).not.toHaveBeenCalled();
    expect(fake?.getNewMarketInfo).toHaveBeenCalledWith({ marketId: '1.7' });
  });

  it('leaves the book request handled when the catalogue fails first', async () => {
    const unhandled: unknown[] = [];
    const note = (reason: unknown) => void unhandled.push(reason);
    process.on('unhandledRejection', note);
    let failBook: (reason: unknown) => void = () => undefined;
    const { made } = service({
      getSingleMarketInfo: async () => Promise.reject(new Error('HTTP|503')),
      getNewMarketInfo: () => new Promise((_resolve, reject) => (failBook = reject)),
    });
    await expect(made.openMarketById({ marketId: '1.7' })).rejects.toThrow(/1\.7.*HTTP\|503/);
    failBook(new Error('INVALID_SESSION_INFORMATION'));
    // Node reports a rejection nobody handles once the current turn's promise jobs have run.
    await new Promise((resolve) => setImmediate(resolve));
    process.off('unhandledRejection', note);
    expect(unhandled).toEqual([]);
  });

  it('wraps a failure, keeping its text', async () => {
    const { made } = service({ getNewMarketInfo: async () => Promise.reject(new Error('INVALID_SESSION_INFORMATION')) });
    await expect(made.openMarketById(catalogue)).rejects.toThrow(/1\.7.*INVALID_SESSION_INFORMATION/);
  });
});

describe('healing and updating', () => {
  it.each([
    ['no id', undefined, true, {}],
    ['no market', '1.7', false, {}],
    ['an empty catalogue', '1.7', true, { getSingleMarketInfo: async () => undefined }],
    ['a failed request', '1.7', true, { getSingleMarketInfo: async () => Promise.reject(new Error('HTTP|500')) }],
  ])('heals nothing with %s', async (_name, id, withMarket, requests) => {
    const { made } = service(requests);
    const market = withMarket ? (markets.create({ marketId: '1.7' }).updated as MarketState) : undefined;
    await expect(made.healMarketCatalogue(id, market)).resolves.toBeNull();
  });

  it('heals a market from its catalogue', async () => {
    const { made } = service({});
    const healed = await made.healMarketCatalogue('1.7', markets.create({ marketId: '1.7' }).updated);
    expect(healed?.marketName).toBe('Match Odds');
  });

  it('applies every change of a market in order and ignores markets not open', () => {
    const { made } = service({});
    const open = { '1.7': markets.create({ ...catalogue }).updated as MarketState, '1.8': markets.create({ marketId: '1.8' }).updated as MarketState };
    const { updated, actions } = made.updateMarkets(open, [
      { marketId: '1.7', status: 'SUSPENDED' },
      { marketId: '1.7', marketName: 'Match Odds (renamed)' },
      { marketId: '1.9', status: 'OPEN' },
      { marketId: '1.7', inplay: true },
    ]);
    expect(updated['1.7']).toMatchObject({ status: 'SUSPENDED', marketName: 'Match Odds (renamed)', inplay: true });
    expect(updated['1.8']).toBe(open['1.8']);
    expect(updated['1.9']).toBeUndefined();
    expect(actions.map((action) => action.type)).toEqual(['market_became_suspended', 'market_became_live']);
    expect(made.updateMarkets(open, []).updated).toBe(open);
  });

  it('has no request members and cannot open markets without a session', async () => {
    const { made } = service(null);
    expect(made.getNewMarketInfo).toBeUndefined();
    await expect(made.openMarketById({ marketId: '1.7' })).rejects.toThrow(/session/);
  });
});
