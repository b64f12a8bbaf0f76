import { describe, expect, it } from 'vitest';
import { bookPercentage, computeStakes, ODDS_TOO_LOW_TEXT, type DutchLeg, type MultiRunnerMode } from './dutching';

const legs = (...prices: number[]): DutchLeg[] => prices.map((price, i) => ({ selectionId: String(i + 1), price, orderPrice: String(price) }));
const stakesOf = (mode: MultiRunnerMode, prices: number[], total: number, betStakePlan = 'stake') => {
  const outcome = computeStakes({ legs: legs(...prices), mode, total, betStakePlan, commission: 0 });
  if (!outcome.ok) throw new Error(outcome.error);
  return prices.map((_, i) => outcome.stakes[String(i + 1)]!);
};

describe('dutching and bookmaking stakes', () => {
  it.each([
    // mode, prices, total, plan, stakes (hand-computed)
    ['dutching', [2, 4], 30, 'stake', ['20.00', '10.00']],
    ['dutching', [2, 3, 6], 60, 'stake', ['30.00', '20.00', '10.00']],
    ['dutching', [3, 4, 6], 90, 'stake', ['40.00', '30.00', '20.00']],
    ['bookmaking', [2, 4], 30, 'stake', ['20.00', '10.00']],
    // profit 10 at 3, 4, 6: G = 1 - 0.75 = 0.25, stakes 10 / (price x 0.25).
    ['dutching', [3, 4, 6], 10, 'profit', ['13.33', '10.00', '6.67']],
    // an inverse sum of exactly 1 leaves no profit to share.
    ['dutching', [2, 4, 4], 10, 'profit', ['0.00', '0.00', '0.00']],
    // book of 2 and 2.5 (S = 0.9): G = -0.1, negative raw stakes are held at 0.
    ['bookmaking', [2, 2.5], 10, 'profit', ['0.00', '0.00']],
  ] as const)('%s at %j for %d (%s)', (mode, prices, total, plan, expected) => {
    expect(stakesOf(mode, [...prices], total, plan).map((leg) => leg.stake)).toEqual(expected);
  });

  it('a dutch returns the same whichever chosen runner wins', () => {
    const prices = [3, 4, 6];
    const stakes = stakesOf('dutching', prices, 90);
    const returns = stakes.map((leg, i) => Number(leg.stake) * prices[i]!);
    expect(returns).toEqual([120, 120, 120]);
    // each leg's own profit if it wins, before the other legs' stakes are lost
    expect(stakes.map((leg) => leg.pnl)).toEqual(['80.00', '90.00', '100.00']);
  });

  it('a book pays out the same whichever runner wins', () => {
    const prices = [2, 4];
    const stakes = stakesOf('bookmaking', prices, 30);
    expect(stakes.map((leg, i) => Number(leg.stake) * prices[i]!)).toEqual([40, 40]);
    expect(stakes.map((leg) => leg.whatIf.side)).toEqual(['lay', 'lay']);
  });

  it('the legs carry their tick price and a what-if with the commission', () => {
    const outcome = computeStakes({ legs: [{ selectionId: '7', price: 2.5, orderPrice: '' }], mode: 'dutching', total: '10', commission: 0.05 });
    expect(outcome).toEqual({
      ok: true,
      totalStake: 10,
      stakes: {
        7: { selectionId: '7', price: '', stake: '10.00', pnl: '15.00',
             whatIf: { side: 'back', odd: 2.5, size: 10, betType: 'stake', currentRunnerId: '7', betCommission: 0.05 } },
      },
    });
  });

  it.each([[1], [1.01], [0.5], [Number.NaN]])('refuses a leg at %d with a message, never dividing by zero', (price) => {
    for (const mode of ['dutching', 'bookmaking'] as const) {
      expect(computeStakes({ legs: legs(3, price), mode, total: 10, commission: 0 })).toEqual({ ok: false, error: ODDS_TOO_LOW_TEXT });
    }
  });

  it('takes 1.02, the first price above the limit', () => {
    expect(stakesOf('dutching', [1.02], 10)[0]!.stake).toBe('10.00');
  });

  it('no legs give no stakes; a total that is not a number stakes nothing', () => {
    expect(computeStakes({ legs: [], mode: 'dutching', total: 10, commission: 0 })).toEqual({ ok: true, stakes: {}, totalStake: 0 });
    expect(stakesOf('dutching', [2, 4], Number.NaN).map((leg) => leg.stake)).toEqual(['0.00', '0.00']);
  });
});

describe('book percentage', () => {
  it.each([
    [[2, 2], 100],
    [[2, 4, 4], 100],
    [[1.5, 3], 100],
    [[2, 3, 6], 100],
    [[1.8, 2.1], 103.17],
    [[4, 5], 45],
  ])('%j is %d %%', (prices, percent) => {
    expect(bookPercentage(prices)).toBeCloseTo(percent, 2);
  });
});
