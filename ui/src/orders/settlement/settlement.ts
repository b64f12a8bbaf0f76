import { createPnl, createTicks, netOfCommission, type Bet } from '../../market-data';

const pnl = createPnl(createTicks());
const round = (value: number, decimals: number) => {
  const factor = 10 ** decimals;
  const rounded = Math.round(value * factor) / factor;
  return rounded === 0 ? 0 : rounded;
};
const positive = (value: unknown): value is number => typeof value === 'number' && value > 0;
const SETTLED_STATUSES = new Set(['WINNER', 'LOSER', 'REMOVED']);

export interface SettlementRunner {
  readonly selectionId: number | string;
  readonly runnerName?: string;
  readonly status?: string;
  /** The runner's matched bets from the stream. */
  readonly bets?: readonly Bet[];
}

export interface SettlementMarket {
  readonly marketId: string;
  readonly status?: string;
  readonly runners: readonly SettlementRunner[];
}

export interface ClearedOrder {
  readonly selectionId?: number | string;
  readonly side?: string;
  readonly priceMatched?: number;
  readonly sizeSettled?: number;
  readonly profit?: number;
}

export interface SettledBet {
  readonly side: 'BACK' | 'LAY';
  readonly stake: number;
  readonly odds: number;
}

export interface RunnerSettlement {
  readonly hasBets: boolean;
  readonly betCount: number;
  readonly matchedStake: number;
  readonly avgOdds: number;
  readonly netSide: 'BACK' | 'LAY';
  readonly impliedProb: number;
  readonly pending: boolean;
  readonly bets: readonly SettledBet[];
  readonly pnl: number;
  readonly pnlGross: number;
  readonly roi: number;
  readonly status: string | undefined;
  readonly won: boolean;
  readonly lost: boolean;
  readonly removed: boolean;
}

export interface MarketSettlement {
  readonly marketId: string;
  readonly status: string | undefined;
  readonly pending: boolean;
  readonly bySelection: Readonly<Record<string, RunnerSettlement>>;
  readonly total: number;
  readonly totalGross: number;
  readonly totalStake: number;
  readonly marketRoi: number;
  readonly winnerSelectionIds: readonly string[];
  readonly winnerNames: readonly string[];
  readonly winnerLabel: string;
  readonly source: 'cleared' | 'stream';
}

export interface CommissionInputs {
  /** The commission rate, 0 when the user does not count it. */
  readonly commission: number;
  readonly discountRate?: unknown;
}

const sizeOf = (bet: Bet) => (positive(bet.sizeMatched) ? bet.sizeMatched : (bet.size ?? 0));
const priceOf = (bet: Bet) => (positive(bet.avgPriceMatched) ? bet.avgPriceMatched : (bet.price ?? 0));

/** What a closed market settled at for the account, from the cleared orders when they came, else from the stream. */
export function computeSettlement(
  market: SettlementMarket,
  cleared: readonly ClearedOrder[] | null,
  { commission, discountRate }: CommissionInputs,
): MarketSettlement {
  const fromCleared = cleared !== null && cleared.length > 0;
  const statuses: Record<string, string | undefined> = {};
  for (const runner of market.runners) statuses[String(runner.selectionId)] = runner.status;
  const anySettled = market.runners.some((runner) => SETTLED_STATUSES.has(String(runner.status)));
  const pending = !fromCleared && !anySettled;

  const betsBySelection: Record<string, Bet[]> = {};
  const grossBySelection: Record<string, number> = {};
  if (fromCleared) {
    for (const order of cleared) {
      const key = String(order.selectionId);
      const bet: Bet = { side: order.side, avgPriceMatched: order.priceMatched, sizeMatched: order.sizeSettled };
      (betsBySelection[key] ??= []).push(bet);
      grossBySelection[key] = (grossBySelection[key] ?? 0) + (Number(order.profit) || 0);
    }
  } else {
    for (const runner of market.runners) betsBySelection[String(runner.selectionId)] = [...(runner.bets ?? [])];
    if (!pending) Object.assign(grossBySelection, pnl.calculateSettledPnL(betsBySelection, statuses).byRunner);
  }

  const bySelection: Record<string, RunnerSettlement> = {};
  const selections = new Set([...Object.keys(statuses).filter((key) => statuses[key] !== undefined), ...Object.keys(betsBySelection)]);
  let total = 0;
  let totalGross = 0;
  let totalStake = 0;
  for (const key of selections) {
    const counted = (betsBySelection[key] ?? []).filter((bet) => sizeOf(bet) > 0 && priceOf(bet) > 0);
    if (!statuses[key] && counted.length === 0) continue;
    const bets = counted.map((bet): SettledBet => ({
      side: String(bet.side).toUpperCase() === 'LAY' ? 'LAY' : 'BACK', stake: sizeOf(bet), odds: priceOf(bet),
    }));
    const stake = bets.reduce((sum, bet) => sum + bet.stake, 0);
    const weighted = bets.reduce((sum, bet) => sum + bet.stake * bet.odds, 0);
    const backStake = bets.filter((bet) => bet.side === 'BACK').reduce((sum, bet) => sum + bet.stake, 0);
    const avgOdds = stake > 0 ? round(weighted / stake, 2) : 0;
    const gross = pending ? 0 : (grossBySelection[key] ?? 0);
    const net = netOfCommission(gross, commission, discountRate);
    const status = statuses[key];
    bySelection[key] = {
      hasBets: bets.length > 0,
      betCount: bets.length,
      matchedStake: round(stake, 2),
      avgOdds,
      netSide: backStake >= stake - backStake ? 'BACK' : 'LAY',
      impliedProb: avgOdds > 0 ? round(100 / avgOdds, 1) : 0,
      pending,
      bets,
      pnl: round(net, 2),
      pnlGross: round(gross, 2),
      roi: pending || stake === 0 ? 0 : round((net / stake) * 100, 1),
      status,
      won: status === 'WINNER',
      lost: status === 'LOSER',
      removed: status === 'REMOVED',
    };
    total += net;
    totalGross += gross;
    totalStake += stake;
  }
  const winners = market.runners.filter((runner) => runner.status === 'WINNER');
  const winnerNames = winners.map((runner) => String(runner.runnerName ?? runner.selectionId));
  return {
    marketId: market.marketId,
    status: market.status,
    pending,
    bySelection,
    total: round(total, 2),
    totalGross: round(totalGross, 2),
    totalStake: round(totalStake, 2),
    marketRoi: pending || totalStake === 0 ? 0 : round((total / totalStake) * 100, 1),
    winnerSelectionIds: winners.map((runner) => String(runner.selectionId)),
    winnerNames,
    winnerLabel: winnerNames.join(', '),
    source: fromCleared ? 'cleared' : 'stream',
  };
}

/** When the cleared orders of a closed market are asked for, in seconds after it closed. */
export const CLEARED_ORDER_ATTEMPTS_S: readonly number[] = [0, 4, 10, 20, 40];
export const CLEARED_CACHE_MARKETS = 12;
