import { describe, expect, it } from 'vitest';
import { countdownText, orderEventMarkets, showsTradeButton, statusKeyOf } from './infoBarModel';

describe('the info bar model', () => {
  it.each([
    [{ status: 'open', inPlay: true }, 'live'],
    [{ status: 'OPEN', inplay: true }, 'live'],
    [{ status: 'OPEN' }, 'open'],
    [{ status: 'suspended' }, 'suspended'],
    [{ status: 'CLOSED' }, 'closed'],
    [{}, 'unknown'],
  ])('%j is %s', (info, key) => expect(statusKeyOf(info)).toBe(key));

  it.each([
    [{ eventType: { id: '4339' } }, false],
    [{ eventType: { id: '7' }, inPlay: false }, true],
    [{ eventType: { id: '7' }, inPlay: true }, false],
    [{ eventType: { id: '1' }, inPlay: true }, true],
  ])('trade button for %j: %s', (info, shown) => expect(showsTradeButton(info)).toBe(shown));

  it.each([
    [((2 * 24 + 3) * 3600 + 4 * 60 + 5) * 1000, { text: '2d 03:04:05', warn: false, pulse: false }],
    [(3 * 3600 + 5) * 1000, { text: '03:00:05', warn: false, pulse: false }],
    [(20 * 60 + 1) * 1000, { text: '20:01', warn: true, pulse: false }],
    [(4 * 60 + 5) * 1000, { text: '04:05', warn: true, pulse: true }],
    [0, null],
  ])('%i ms to the start reads %j', (ms, shown) => expect(countdownText(ms)).toEqual(shown));

  it('puts favourite market types first in their order, the rest by type', () => {
    const markets = [
      { marketId: 'a', marketType: 'TOTAL_GOALS' },
      { marketId: 'b', description: { marketType: 'OVER_UNDER_25' } },
      { marketId: 'c', marketType: 'MATCH_ODDS' },
      { marketId: 'd', marketType: 'CORRECT_SCORE' },
    ];
    expect(orderEventMarkets(markets, ['MATCH_ODDS', 'OVER_UNDER_25']).map((m) => m.marketId)).toEqual(['c', 'b', 'd', 'a']);
  });
});
