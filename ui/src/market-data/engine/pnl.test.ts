// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { createPnl } from './pnl';
import { createTicks } from './ticks';
import type { Bet, RunnerState } from './types';

const pnl = createPnl(createTicks());

const back = (size: number, price: number): Bet => ({ side: 'BACK', size, price, sizeMatched: size, avgPriceMatched: price });
const lay = (size: number, price: number): Bet => ({ side: 'LAY', size, price, sizeMatched: size, avgPriceMatched: price });

/** Only what the balance reads of a runner: its position and its best prices. */
function runner(selectionId: string, matched: Bet[], best = { back: 2.52, lay: 2.5 }): RunnerState {
  return {
    selectionId,
    id: selectionId,
    activeOrders: { all: matched, matched, unmatched: [], pending: [], unmatchedByPrice: {} },
    lowest: { back: best.back, lay: 1001, traded: 1001 },
    highest: { back: 0.01, lay: best.lay, traded: 0.01 },
  } as unknown as RunnerState;
}

describe('outcomes if each runner wins', () => {
  it.each([
    ['back 10 at 3.0', [back(10, 3)], 0, { A: 20, B: -10 }],
    ['back 10 at 3.0, 5 % commission', [back(10, 3)], 0.05, { A: 19, B: -10 }],
    ['lay 10 at 3.0', [lay(10, 3)], 0.05, { A: -20, B: 9.5 }],
    ['back and lay the same', [back(10, 3), lay(10, 3)], 0.05, { A: 0, B: 0 }],
  ])('%s', (_name, bets, betCommission, outcomes) => {
    const result = pnl.calculatePnL({ A: bets, B: [] }, { betCommission });
    expect(result.A).toBeCloseTo(outcomes.A, 9);
    expect(result.B).toBeCloseTo(outcomes.B, 9);
  });

  it('takes the discount off the commission', () => {
    expect(pnl.calculatePnL({ A: [back(10, 3)], B: [] }, { betCommission: 0.05, discountRate: 20 }).A).toBeCloseTo(19.2, 9);
  });

  it('prefers the matched price and size over the asked ones', () => {
    const partly: Bet = { side: 'BACK', price: 4, size: 20, avgPriceMatched: 3, sizeMatched: 10 };
    expect(pnl.calculatePnL({ A: [partly], B: [] })).toEqual({ A: 20, B: -10 });
  });
});

describe('closing a bet at an exit price', () => {
  it.each([
    ['BACK', true, 2, 'back, hedged'],
    ['BACK', false, 5, 'back, not hedged'],
    ['LAY', true, -2, 'lay, hedged'],
    ['LAY', false, -5, 'lay, not hedged'],
  ])('%s with hedge %s at 2.5 after 3.0 gives %s (%s)', (side, hedge, result) => {
    expect(pnl.exitCalculations({ side, hedge, entryOdd: 3, exitOdd: 2.5, size: 10 })).toBeCloseTo(result, 9);
  });

  it('gives every ladder price an exit value, commission taken only from gains', () => {
    const exit = pnl.calculateExitPnL([back(10, 3)], { hedge: true, betCommission: 0.05 });
    expect(exit).not.toBe(0);
    const map = exit as Record<string, number>;
    expect(Object.keys(map)).toHaveLength(350);
    expect(map['2.5']).toBeCloseTo(1.9, 9);
    expect(map['3']).toBeCloseTo(0, 9);
    expect(map['4']).toBeCloseTo(-2.5, 9);
  });

  it.each([
    [{ hedge: true }, 2],
    [{ hedge: false }, 5],
    [{ hedge: true, betCommission: 0.05, discountRate: 0.2 }, 1.92],
    [{ hedge: true, percentage: true }, 0.1],
  ])('sums the bets at 2.5 with %o', (settings, value) => {
    const exit = pnl.calculateExitPnL([back(10, 3), back(10, 2.5)], settings) as Record<string, number>;
    expect(exit['2.5']).toBeCloseTo(value, 9);
  });

  it('is the number 0 without bets', () => {
    expect(pnl.calculateExitPnL([])).toBe(0);
  });
});

describe('what-if', () => {
  it.each([
    ['a back stake', { odd: 3, size: 10, side: 'back', currentRunnerId: 'A' }, { A: 20, B: -10 }],
    ['a lay stake', { odd: 3, size: 10, side: 'lay', currentRunnerId: 'A' }, { A: -20, B: 10 }],
    ['a lay liability', { odd: 3, size: 10, side: 'lay', currentRunnerId: 'A', betType: 'liability' }, { A: -10, B: 5 }],
    ['a back profit', { odd: 3, size: 10, side: 'back', currentRunnerId: 'B', betType: 'profit' }, { A: -5, B: 10 }],
  ])('adds %s without commission', (_name, bet, expected) => {
    const before = { A: 0, B: 0 };
    expect(pnl.calculateWhatIf(before, bet)).toEqual(expected);
    expect(before).toEqual({ A: 0, B: 0 });
  });

  it('adds several bets and takes the first bet’s commission from gains', () => {
    const result = pnl.calculateWhatIfMultipleRunners({ A: 0, B: 0, C: 0 }, [
      { odd: 3, size: 10, side: 'back', currentRunnerId: 'A', betCommission: 0.05 },
      { odd: 4, size: 10, side: 'back', currentRunnerId: 'B' },
    ]);
    expect(result.A).toBeCloseTo(9.5, 9);
    expect(result.B).toBeCloseTo(19, 9);
    expect(result.C).toBe(-20);
  });
});

describe('commission and discount', () => {
  it.each([
    [20, 0.2],
    [0.2, 0.2],
    [1, 0.01],
    [0, 0],
    [-5, 0],
    [100, 0],
    [150, 0],
    ['20', 0],
    [undefined, 0],
  ])('discount %s normalises to %s', (rate, fraction) => {
    expect(pnl.normalizeDiscountRate(rate)).toBe(fraction);
  });

  it.each([
    [0.05, 20, 0.04],
    [0.05, 0, 0.05],
    [0, 20, 0],
    [-0.05, 0, 0],
    [undefined, 0, 0],
  ])('commission %s with discount %s is effectively %s', (commission, discount, rate) => {
    expect(pnl.effectiveCommissionRate(commission, discount)).toBeCloseTo(rate, 12);
  });

  it.each([
    [100, 0.05, 20, 96],
    [-5, 0.05, 0, -5],
    [0, 0.05, 0, 0],
  ])('%s after %s commission and %s discount is %s', (amount, commission, discount, net) => {
    expect(pnl.netOfCommission(amount, commission, discount)).toBeCloseTo(net, 9);
  });
});

describe('settlement', () => {
  it('settles winners and losers and nothing on a removed runner', () => {
    const bets = { A: [back(10, 3)], B: [lay(10, 2)], C: [back(50, 8)] };
    const settled = pnl.calculateSettledPnL(bets, { A: 'WINNER', B: 'LOSER', C: 'REMOVED' });
    expect(settled).toEqual({ byRunner: { A: 20, B: 10, C: 0 }, total: 30 });
  });
});

describe('two-runner mirror view', () => {
  it.each([
    [back(10, 3), { side: 'LAY', price: 1.5, size: 20 }],
    [lay(10, 3), { side: 'BACK', price: 1.5, size: 20 }],
    [back(10, 1.25), { side: 'LAY', price: 5, size: 2.5 }],
  ])('mirrors %o as %o on the other runner', (bet, expected) => {
    const mirror = pnl.mirrorOrder(bet);
    expect(mirror).toMatchObject({ ...expected, avgPriceMatched: expected.price, sizeMatched: expected.size });
    expect(mirror?.mirroredFrom).toBe(bet);
  });

  it.each([
    [{ side: 'BACK', price: 3, size: 10 }],
    [{ side: 'BACK', price: 3, size: 10, avgPriceMatched: 1 }],
    [{ side: 'BACK', size: 10, avgPriceMatched: 3 }],
  ])('has no mirror for %o', (bet) => {
    expect(pnl.mirrorOrder(bet)).toBeNull();
  });

  it('mirrors only in a two-runner market with the setting on', () => {
    const first = back(10, 3);
    const pair = [runner('A', [first]), runner('B', [])];
    const shark = pnl.getMatchedRunnersWithTradingShark(pair, { marketGlobal: { tradingSharkMode: true } });
    expect(shark[1]?.activeOrders.mirrored).toMatchObject([{ side: 'LAY', price: 1.5, size: 20 }]);
    expect(shark[1]?._firstMatchedBet).toBe(first);
    expect(shark[0]?.activeOrders.mirrored).toEqual([]);
    const off = pnl.getMatchedRunnersWithTradingShark(pair, {});
    const three = pnl.getMatchedRunnersWithTradingShark([...pair, runner('C', [])], { marketGlobal: { tradingSharkMode: true } });
    expect([...off, ...three].every((r) => r.activeOrders.mirrored?.length === 0)).toBe(true);
  });
});

describe('runner balance', () => {
  it('closes the position at the worse of the best prices', () => {
    const held = runner('A', [back(10, 3)], { back: 2.52, lay: 2.5 });
    const exit = pnl.calculateExitPnL([back(10, 3)], { hedge: true });
    const balance = pnl.calculateExposureAndProfit(held, exit, 20);
    expect(balance).toMatchObject({ exposure: 30, stakeLiability: 10, runnerPnL: 20, trade: null });
    expect(balance.runnerBalance).toBeCloseTo((3 / 2.52 - 1) * 10, 9);
  });

  it('uses the side that has a price when the other is empty', () => {
    const held = runner('A', [back(10, 3)], { back: 1001, lay: 2.5 });
    const exit = pnl.calculateExitPnL([back(10, 3)], { hedge: true });
    expect(pnl.calculateExposureAndProfit(held, exit, 20).runnerBalance).toBeCloseTo(2, 9);
  });

  it('is all zero without a position', () => {
    expect(pnl.calculateExposureAndProfit(runner('A', []), 0, undefined)).toEqual({
      exposure: 0,
      stakeLiability: 0,
      runnerBalance: 0,
      runnerPnL: undefined,
      trade: null,
    });
  });
});

describe('stake behind profit percentages', () => {
  it.each([
    ['the reference stake when on', { referenceStake: { on: true, value: 25 }, firstMatchedBet: back(10, 3) }, 25],
    ['a back bet’s stake', { referenceStake: { on: false, value: 25 }, firstMatchedBet: back(10, 3) }, 10],
    ['a lay bet’s liability', { firstMatchedBet: lay(10, 3) }, 20],
    ['the mirror view’s first bet', { firstMatchedBet: null, sharkFirstMatchedBet: back(4, 2) }, 4],
    ['nothing', {}, 0],
  ])('is %s', (_name, request, stake) => {
    expect(pnl.resolvePnlStakeLiability(request)).toBe(stake);
  });
});
