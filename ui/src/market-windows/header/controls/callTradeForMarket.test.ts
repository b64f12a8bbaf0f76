import { describe, expect, it, vi } from 'vitest';
import type { MarketState } from '../../../market-data';
import { callTradeForMarket, type TradeRequest } from './callTradeForMarket';

const market = {
  marketId: '1.5', runners: [{ selectionId: '11', highest: { lay: 2.0 }, lowest: { back: 2.02 } }],
} as unknown as MarketState;

function request(overrides: Partial<TradeRequest> = {}) {
  let release: () => void = () => undefined;
  const held = new Promise<never>((resolve) => { release = () => resolve(undefined as never); });
  const betService = { placeBet: vi.fn(() => held), cancelBet: vi.fn().mockResolvedValue({ status: 'success' }) };
  const base: TradeRequest = {
    trades: { 11: { trade: { side: 'lay', size: 5, price: 2.02, bestPrice: 2.02, isValid: true } } },
    currentMarket: market, marketDefinitions: { persistenceType: 'lapse' }, settings: { global: {} }, betService,
    unMatchedBets: [{ betId: 'a' }, { betId: 'b' }],
  };
  return { req: { ...base, ...overrides }, betService, release };
}

describe('trading out of a market', () => {
  it('cancels the unmatched bets together with placing the closing orders', async () => {
    const { req, betService, release } = request();
    const done = callTradeForMarket(req);
    expect(betService.cancelBet).toHaveBeenCalledWith({ bets: [{ betId: 'a' }, { betId: 'b' }], marketId: '1.5' });
    expect(betService.placeBet).toHaveBeenCalledWith(
      { side: 'lay', size: 5, price: 2.02, selectionId: '11', marketId: '1.5', countdownOnPrice: 2.02, bestBack: 2.0, bestLay: 2.02 },
      expect.objectContaining({ marketId: '1.5', persistenceType: 'lapse' }), req.settings, { source: 'trade' },
    );
    release();
    expect(await done).toHaveLength(2);
  });

  it('a second trade of the same market while the first runs starts nothing', async () => {
    const first = request();
    const running = callTradeForMarket(first.req);
    const second = request();
    expect(await callTradeForMarket(second.req)).toEqual([]);
    expect(second.betService.placeBet).not.toHaveBeenCalled();
    first.release();
    await running;
    const third = request({ unMatchedBets: [], settings: { global: { cancelUnmatchedOnTrade: false } } });
    const again = callTradeForMarket(third.req);
    expect(third.betService.placeBet).toHaveBeenCalledTimes(1);
    expect(third.betService.cancelBet).not.toHaveBeenCalled();
    third.release();
    await again;
  });
});
