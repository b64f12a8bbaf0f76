import { describe, expect, it } from 'vitest';
import type { Bet } from '../../market-data';
import { betAge, groupPills } from './pillGroups';

const bet = (extra: Partial<Bet>): Bet => ({ selectionId: '11', side: 'BACK', price: 2.5, sizeRemaining: 2, ...extra });

describe('bet pills', () => {
  it('two unmatched backs of 2 and 3 at 2.5 on one runner are one pill of 5; other runners, sides and prices are not', () => {
    const groups = groupPills(
      [bet({ betId: '1' }), bet({ betId: '2', selectionId: '12' }), bet({ betId: '3', sizeRemaining: 3 }), bet({ betId: '4', side: 'LAY' }), bet({ betId: '5', price: 2.52 })],
      false,
    );
    expect(groups.map((group) => [group.side, group.price, group.amount, group.bets.map((entry) => entry.betId)])).toEqual([
      ['back', 2.5, 5, ['1', '3']],
      ['back', 2.5, 2, ['2']],
      ['lay', 2.5, 2, ['4']],
      ['back', 2.52, 2, ['5']],
    ]);
  });

  it('matched bets are one pill each at their average price and matched size; a BSP bet with nothing matched shows its liability', () => {
    const groups = groupPills(
      [
        bet({ betId: '1', avgPriceMatched: 2.46, sizeMatched: 4 }),
        bet({ betId: '2', avgPriceMatched: 2.46, sizeMatched: 4 }),
        bet({ customerOrderRef: 'tr-1', orderType: 'MARKET_ON_CLOSE', sizeMatched: 0, bspLiability: 30 }),
      ],
      true,
    );
    expect(groups.map((group) => [group.key, group.price, group.amount])).toEqual([['1', 2.46, 4], ['2', 2.46, 4], ['tr-1', 2.5, 30]]);
  });

  it.each([
    [59_000, '59s'],
    [60_000, '1m'],
    [3_599_000, '59m'],
    [3_600_000, '1h'],
    [25 * 3_600_000, '1d'],
  ])('a bet placed %i ms ago is %s old', (ago, text) => {
    const now = Date.parse('2030-01-02T00:00:00.000Z');
    expect(betAge(bet({ placedDate: new Date(now - ago).toISOString() }), now)).toBe(text);
  });
});
