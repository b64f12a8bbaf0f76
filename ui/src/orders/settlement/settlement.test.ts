import { expect, it, vi } from 'vitest';
import { pollClearedOrders } from './clearedOrdersPoll';
import { computeSettlement, type SettlementMarket } from './settlement';

const market = (statuses: [string | undefined, string | undefined]): SettlementMarket => ({
  marketId: '1.5',
  status: 'CLOSED',
  runners: [
    { selectionId: 11, runnerName: 'Alpha', status: statuses[0], bets: [{ side: 'BACK', sizeMatched: 10, avgPriceMatched: 3 }] },
    { selectionId: 12, runnerName: 'Beta', status: statuses[1], bets: [{ side: 'LAY', sizeMatched: 5, avgPriceMatched: 2 }] },
  ],
});

it('settles from the stream while the cleared orders have not come, then from them', () => {
  const stream = computeSettlement(market(['WINNER', 'LOSER']), null, { commission: 0 });
  expect(stream).toMatchObject({ source: 'stream', pending: false, winnerLabel: 'Alpha', totalStake: 15 });
  expect(stream.bySelection['11']).toMatchObject({ pnl: 20, won: true, avgOdds: 3, impliedProb: 33.3, netSide: 'BACK', roi: 200 });
  const cleared = computeSettlement(market(['WINNER', 'LOSER']), [
    { selectionId: 11, side: 'BACK', priceMatched: 3, sizeSettled: 10, profit: 20 },
    { selectionId: 12, side: 'LAY', priceMatched: 2, sizeSettled: 5, profit: 5 },
  ], { commission: 0 });
  expect(cleared).toMatchObject({ source: 'cleared', total: 25, totalGross: 25 });
});

it('a market with no settled runner and no cleared orders is pending', () => {
  expect(computeSettlement(market([undefined, undefined]), null, { commission: 0.05 })).toMatchObject({ pending: true, total: 0, marketRoi: 0 });
});

it('commission with a discount lowers a winning runner only', () => {
  const settled = computeSettlement(market(['WINNER', 'LOSER']), null, { commission: 0.05, discountRate: 20 });
  expect(settled.bySelection['11']?.pnl).toBeLessThan(settled.bySelection['11']?.pnlGross ?? 0);
  expect(settled.bySelection['11']?.pnl).toBe(19.2);
});

it('asks for the cleared orders at 0, 4, 10, 20 and 40 s until one answer holds orders', async () => {
  const at: number[] = [];
  const timers: { ms: number; run: () => void }[] = [];
  const answers = [[], [], [{ betId: '1' }]];
  const onFound = vi.fn();
  pollClearedOrders({
    getClearedOrders: async () => answers.shift() ?? [],
    onFound,
    setTimer: (run, ms) => timers.push({ ms, run }),
    clearTimer: () => undefined,
  });
  expect(timers.map((timer) => timer.ms)).toEqual([0, 4000, 10000, 20000, 40000]);
  for (const timer of timers) {
    at.push(timer.ms);
    timer.run();
    await Promise.resolve();
    await Promise.resolve();
  }
  expect(onFound).toHaveBeenCalledOnce();
  expect(onFound).toHaveBeenCalledWith([{ betId: '1' }]);
});
