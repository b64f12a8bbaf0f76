import { effectiveCommissionRate, netOfCommission, normalizeDiscountRate } from './commission';
import { roundWithZero } from './numbers';
import { isBackSide, isLaySide } from './sides';
import { calculateProfit } from './stake';
import { SUMMARY_PARTS } from './summary';
import type { Ticks } from './ticks';
import type { ActiveOrders, Bet, EngineSettings, ExitMap, OutcomeMap, RunnerBalance, RunnerState } from './types';

export interface ExitRequest {
  readonly hedge?: boolean;
  readonly side?: string;
  readonly exitOdd: number;
  readonly entryOdd: number;
  readonly size: number;
}

export interface WhatIfBet {
  readonly odd: number;
  readonly size: number;
  readonly side?: string;
  readonly currentRunnerId: string | number;
  readonly betType?: string;
  readonly betCommission?: number;
}

export interface CommissionSettings {
  readonly betCommission?: number;
  readonly discountRate?: unknown;
}

export interface ExitSettings extends CommissionSettings {
  readonly hedge?: boolean;
  readonly percentage?: boolean;
}

export interface ReferenceStake {
  readonly on?: boolean;
  readonly value?: number;
}

export interface StakeLiabilityRequest {
  readonly referenceStake?: ReferenceStake | null;
  readonly firstMatchedBet?: Bet | null;
  readonly sharkFirstMatchedBet?: Bet | null;
}

export interface SettledPnL {
  readonly byRunner: OutcomeMap;
  readonly total: number;
}

export type BetsBySelection = Readonly<Record<string, readonly Bet[]>>;

export type ExitMarket = { readonly runners: readonly RunnerState[] };

export interface Pnl {
  exitCalculations(request: ExitRequest): number;
  calculateWhatIf(outcomes: OutcomeMap, bet: WhatIfBet): OutcomeMap;
  calculateWhatIfMultipleRunners(outcomes: OutcomeMap, bets: readonly WhatIfBet[]): OutcomeMap;
  calculateExitPnL(bets: readonly Bet[], settings?: ExitSettings): ExitMap | 0;
  calculatePnL(bets: BetsBySelection, settings?: CommissionSettings): OutcomeMap;
  calculateSettledPnL(bets: BetsBySelection, statuses: Readonly<Record<string, string | undefined>>): SettledPnL;
  calculateMarketExitPnL(market: ExitMarket, settings?: ExitSettings & EngineSettings): Record<string, ExitMap | 0>;
  calculateExposureAndProfit(runner: RunnerState, exitMap: ExitMap | 0 | undefined, outcome: number | undefined): RunnerBalance;
  getMatchedRunnersWithTradingShark(runners: readonly RunnerState[], settings?: EngineSettings): RunnerState[];
  mirrorOrder(bet: Bet): Bet | null;
  resolvePnlStakeLiability(request: StakeLiabilityRequest): number;
  normalizeDiscountRate(rate: unknown): number;
  effectiveCommissionRate(commission: number | undefined, discountRate?: unknown): number;
  netOfCommission(amount: number, commission: number | undefined, discountRate?: unknown): number;
}

const positive = (value: unknown): value is number => typeof value === 'number' && value > 0;

/**
 * A copy of the runner with other orders. Its price summary goes by name: a market worker's
 * records hold theirs on their kind, made when read, where a spread does not reach.
 */
function withOrders(runner: RunnerState, activeOrders: ActiveOrders): { -readonly [K in keyof RunnerState]: RunnerState[K] } {
  const view: Record<string, unknown> = { ...runner, activeOrders };
  for (const part of SUMMARY_PARTS) view[part] = runner[part];
  return view as unknown as RunnerState;
}

/** The matched price and size when the bet has them, else what was asked for. */
export const betPrice = (bet: Bet): number => (positive(bet.avgPriceMatched) ? bet.avgPriceMatched : (bet.price ?? 0));
export const betSize = (bet: Bet): number => (positive(bet.sizeMatched) ? bet.sizeMatched : (bet.size ?? 0));

const sign = (bet: Bet): number => (isLaySide(bet.side) ? -1 : 1);

/** What one bet adds to a selection's outcome. */
function outcomeOf(side: unknown, price: number, size: number, wins: boolean): number {
  if (isLaySide(side)) return wins ? -size * (price - 1) : size;
  return wins ? size * (price - 1) : -size;
}

function addBet(target: Record<string, number>, selection: string, side: unknown, price: number, size: number): void {
  if (!(selection in target)) target[selection] = 0;
  for (const key in target) target[key] = (target[key] as number) + outcomeOf(side, price, size, key === selection);
}

const hasBetId = (bet: Bet): boolean => bet.betId !== undefined;

/**
 * The entries that hold a runner's matched money: its matched totals. An order of its own that
 * counts as matched (wholly accounted for, some of it voided) has its matched part in those
 * totals already.
 */
export const matchedMoney = (runner: RunnerState): readonly Bet[] => {
  const { matched } = runner.activeOrders;
  return matched.some(hasBetId) ? matched.filter((bet) => !hasBetId(bet)) : matched;
};

/** Runner bets that make up its position: its matched money and, in the two-runner view, the mirrors. */
export const positionBets = (runner: RunnerState): readonly Bet[] => {
  const { mirrored } = runner.activeOrders;
  const matched = matchedMoney(runner);
  return mirrored && mirrored.length ? [...matched, ...mirrored] : matched;
};

const onLadder = (price: number): boolean => price >= 1 && price <= 1000;

export function createPnl(ticks: Ticks): Pnl {
  const priceKeys = ticks.default.map(String);

  const exitCalculations = ({ hedge, side, exitOdd, entryOdd, size }: ExitRequest): number => {
    if (isLaySide(side)) return hedge ? (1 - entryOdd / exitOdd) * size : (exitOdd - entryOdd) * size;
    return hedge ? (entryOdd / exitOdd - 1) * size : (entryOdd - exitOdd) * size;
  };

  const calculateExitPnL = (bets: readonly Bet[], settings: ExitSettings = {}): ExitMap | 0 => {
    if (!bets.length) return 0;
    const { hedge, percentage } = settings;
    const keep = 1 - effectiveCommissionRate(settings.betCommission, settings.discountRate);
    const count = bets.length;
    const sides = new Array<boolean>(count);
    const prices = new Float64Array(count);
    const sizes = new Float64Array(count);
    let totalSize = 0;
    for (let i = 0; i < count; i++) {
      const bet = bets[i] as Bet;
      sides[i] = isLaySide(bet.side);
      prices[i] = betPrice(bet);
      sizes[i] = betSize(bet);
      totalSize += sizes[i] as number;
    }
    const exit: Record<string, number> = {};
    const ladder = ticks.default;
    for (let t = 0; t < ladder.length; t++) {
      const x = ladder[t] as number;
      let sum = 0;
      for (let i = 0; i < count; i++) {
        const e = prices[i] as number;
        const s = sizes[i] as number;
        if (sides[i]) sum += hedge ? (1 - e / x) * s : (x - e) * s;
        else sum += hedge ? (e / x - 1) * s : (e - x) * s;
      }
      if (sum > 0) sum *= keep;
      if (percentage) sum = totalSize ? sum / totalSize : 0;
      exit[priceKeys[t] as string] = sum;
    }
    return exit;
  };

  const calculatePnL = (bets: BetsBySelection, settings: CommissionSettings = {}): OutcomeMap => {
    const outcomes: Record<string, number> = {};
    for (const selection in bets) outcomes[selection] = 0;
    for (const selection in bets) {
      for (const bet of bets[selection] ?? []) addBet(outcomes, selection, bet.side, betPrice(bet), betSize(bet));
    }
    for (const selection in outcomes) {
      outcomes[selection] = netOfCommission(outcomes[selection] as number, settings.betCommission, settings.discountRate);
    }
    return outcomes;
  };

  const whatIfOnto = (target: Record<string, number>, bet: WhatIfBet): void => {
    const { odd, size, side, currentRunnerId, betType = 'stake' } = bet;
    const stake = Number(calculateProfit({ side, odd, size, betType }).stake);
    addBet(target, String(currentRunnerId), side, odd, stake);
  };

  const mirrorOrder = (bet: Bet): Bet | null => {
    const average = bet.avgPriceMatched;
    const size = betSize(bet);
    if (!positive(bet.price) || !positive(size) || !(typeof average === 'number' && average > 1)) return null;
    const price = average / (average - 1);
    const mirroredSize = roundWithZero(size * (average - 1));
    return {
      price,
      avgPriceMatched: price,
      size: mirroredSize,
      sizeMatched: mirroredSize,
      side: isBackSide(bet.side) ? 'LAY' : 'BACK',
      mirroredFrom: bet,
    };
  };

  const getMatchedRunnersWithTradingShark = (runners: readonly RunnerState[], settings: EngineSettings = {}): RunnerState[] => {
    const shark = runners.length === 2 && settings.marketGlobal?.tradingSharkMode === true;
    return runners.map((runner, index) => {
      if (!shark) return withOrders(runner, { ...runner.activeOrders, mirrored: [] });
      const other = runners[1 - index] as RunnerState;
      const mirrored = matchedMoney(other).map(mirrorOrder).filter((bet): bet is Bet => bet !== null);
      const firstMirror = mirrored[0]?.mirroredFrom;
      const view = withOrders(runner, { ...runner.activeOrders, mirrored });
      if (firstMirror && !runner._firstMatchedBet) view._firstMatchedBet = firstMirror;
      return view;
    });
  };

  const calculateExposureAndProfit = (
    runner: RunnerState,
    exitMap: ExitMap | 0 | undefined,
    outcome: number | undefined,
  ): RunnerBalance => {
    const bets = positionBets(runner);
    if (!bets.length) return { exposure: 0, stakeLiability: 0, runnerBalance: 0, runnerPnL: outcome, trade: null };
    let exposure = 0;
    let stakeLiability = 0;
    for (const bet of bets) {
      exposure += betSize(bet) * betPrice(bet) * sign(bet);
      stakeLiability += betSize(bet) * sign(bet);
    }
    // A side without a price has no exit value; the other side alone decides then.
    const exitAt = (price: number): number | undefined =>
      exitMap && onLadder(price) ? exitMap[String(price)] : undefined;
    const values = [exitAt(runner.lowest.back), exitAt(runner.highest.lay)].filter(
      (value): value is number => value !== undefined,
    );
    return {
      exposure: Math.abs(exposure) < 0.01 ? 0 : roundWithZero(Math.abs(exposure)),
      stakeLiability: roundWithZero(Math.abs(stakeLiability)),
      runnerBalance: values.length ? Math.min(...values) : 0,
      runnerPnL: outcome,
      trade: null,
    };
  };

  return Object.freeze({
    exitCalculations,
    calculateWhatIf(outcomes: OutcomeMap, bet: WhatIfBet): OutcomeMap {
      const next = { ...outcomes };
      whatIfOnto(next, bet);
      return next;
    },
    calculateWhatIfMultipleRunners(outcomes: OutcomeMap, bets: readonly WhatIfBet[]): OutcomeMap {
      const next = { ...outcomes };
      for (const bet of bets) whatIfOnto(next, bet);
      const commission = bets[0]?.betCommission ?? 0;
      for (const key in next) if ((next[key] as number) > 0) next[key] = (next[key] as number) * (1 - commission);
      return next;
    },
    calculateExitPnL,
    calculatePnL,
    calculateSettledPnL(bets: BetsBySelection, statuses: Readonly<Record<string, string | undefined>>): SettledPnL {
      const byRunner: Record<string, number> = {};
      let total = 0;
      for (const selection in bets) {
        const status = statuses[selection];
        let value = 0;
        if (status !== 'REMOVED') {
          for (const bet of bets[selection] ?? []) value += outcomeOf(bet.side, betPrice(bet), betSize(bet), status === 'WINNER');
        }
        byRunner[selection] = value;
        total += value;
      }
      return { byRunner, total };
    },
    calculateMarketExitPnL(market: ExitMarket, settings: ExitSettings & EngineSettings = {}) {
      const exits: Record<string, ExitMap | 0> = {};
      for (const runner of getMatchedRunnersWithTradingShark(market.runners, settings)) {
        exits[runner.selectionId] = calculateExitPnL(positionBets(runner), settings);
      }
      return exits;
    },
    calculateExposureAndProfit,
    getMatchedRunnersWithTradingShark,
    mirrorOrder,
    resolvePnlStakeLiability({ referenceStake, firstMatchedBet, sharkFirstMatchedBet }: StakeLiabilityRequest): number {
      if (referenceStake?.on && positive(referenceStake.value)) return referenceStake.value;
      const bet = [firstMatchedBet, sharkFirstMatchedBet].find(
        (candidate): candidate is Bet => !!candidate && positive(betSize(candidate)) && positive(betPrice(candidate)),
      );
      if (!bet) return 0;
      return isLaySide(bet.side) ? betSize(bet) * (betPrice(bet) - 1) : betSize(bet);
    },
    normalizeDiscountRate,
    effectiveCommissionRate,
    netOfCommission,
  });
}
