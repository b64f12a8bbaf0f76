import type { Bet, ExitMap, Pnl } from '../../../market-data';
import type { LadderRunner } from './ladderRows';

interface Orders {
  readonly matched?: readonly Bet[];
  readonly mirrored?: readonly Bet[];
}
const ordersOf = (runner: LadderRunner | null | undefined): Orders => (runner?.activeOrders ?? {}) as Orders;
const NONE: readonly Bet[] = Object.freeze([]);

export interface ExitInput {
  readonly runner: LadderRunner | null | undefined;
  /** The other runner of a two-runner market in shark mode, else null. */
  readonly sharkRunner: LadderRunner | null | undefined;
  readonly hedge: boolean;
  readonly commissionRate: number;
}

export interface ExitPnlCache {
  exitPnL(input: ExitInput): ExitMap | 0;
}

/** Exit P&L per price, recomputed only when the bet lists, the hedge flag or the rate change. */
export function createExitPnlCache(pnl: Pick<Pnl, 'calculateExitPnL' | 'mirrorOrder'>): ExitPnlCache {
  let last: { matched: readonly Bet[]; mirrored: readonly Bet[]; shark: readonly Bet[]; hedge: boolean; rate: number; result: ExitMap | 0 } | null = null;
  return {
    exitPnL({ runner, sharkRunner, hedge, commissionRate }) {
      const matched = ordersOf(runner).matched ?? NONE;
      const mirrored = ordersOf(runner).mirrored ?? NONE;
      const shark = sharkRunner ? (ordersOf(sharkRunner).matched ?? NONE) : NONE;
      if (last && last.matched === matched && last.mirrored === mirrored && last.shark === shark && last.hedge === hedge && last.rate === commissionRate) {
        return last.result;
      }
      const sharkBets = shark.map((bet) => pnl.mirrorOrder(bet)).filter((bet): bet is Bet => bet !== null);
      const result = pnl.calculateExitPnL([...matched, ...mirrored, ...sharkBets], { hedge, betCommission: commissionRate });
      last = { matched, mirrored, shark, hedge, rate: commissionRate, result };
      return result;
    },
  };
}
