// Stakes of a dutch (backing several runners for one return) or a book (laying several runners
// for one payout), and the book percentage of a set of prices. Pure functions.
import { calculateProfit } from '../../market-data';

export type MultiRunnerMode = 'dutching' | 'bookmaking';

/** The lowest price a calculator takes: at 1.01 and below a leg returns nothing to share. */
export const MIN_CALCULATOR_ODDS = 1.01;
export const ODDS_TOO_LOW_TEXT = 'Odds must be above 1.01';

export interface DutchLeg {
  readonly selectionId: string;
  /** The entered decimal price. */
  readonly price: number;
  /** The price as an exchange tick text, empty when the entry is not a tick. */
  readonly orderPrice: string;
}

export interface LegWhatIf {
  readonly side: 'back' | 'lay';
  readonly odd: number;
  readonly size: number;
  readonly betType: 'stake';
  readonly currentRunnerId: string;
  readonly betCommission: number;
}

export interface ComputedStake {
  readonly selectionId: string;
  readonly price: string;
  readonly stake: string;
  readonly pnl: string;
  readonly whatIf: LegWhatIf;
}

export interface StakeInputs {
  readonly legs: readonly DutchLeg[];
  readonly mode: MultiRunnerMode;
  readonly total: number | string;
  readonly betStakePlan?: string;
  readonly commission: number;
}

export type StakeOutcome =
  | { readonly ok: true; readonly stakes: Readonly<Record<string, ComputedStake>>; readonly totalStake: number }
  | { readonly ok: false; readonly error: string };

const NEAR_ZERO = 1e-9;

/** Sum of 100 / price: above 100 the back side is over-round, below it the lay side. */
export function bookPercentage(prices: readonly number[]): number {
  return prices.reduce((sum, price) => sum + 100 / price, 0);
}

function rawStake(price: number, inverseSum: number, highest: number, total: number, mode: MultiRunnerMode, plan: string): number {
  if (plan === 'profit') {
    const gap = mode === 'dutching' ? 1 - inverseSum : inverseSum - 1;
    if (Math.abs(gap) <= NEAR_ZERO) return 0;
    return mode === 'dutching' ? total / (price * gap) : total / (gap * price);
  }
  return mode === 'dutching' ? (total * (1 / price)) / inverseSum : (total * highest) / ((highest - 1) * price);
}

/**
 * Each leg's stake, return and what-if record. Prices at or below 1.01 are refused: a dutch
 * there divides by a return of zero and a book by a highest price of one.
 */
export function computeStakes({ legs, mode, total, betStakePlan = 'stake', commission }: StakeInputs): StakeOutcome {
  if (legs.length === 0) return { ok: true, stakes: {}, totalStake: 0 };
  if (legs.some((leg) => !Number.isFinite(leg.price) || leg.price <= MIN_CALCULATOR_ODDS)) return { ok: false, error: ODDS_TOO_LOW_TEXT };
  const inverseSum = legs.reduce((sum, leg) => sum + 1 / leg.price, 0);
  const highest = Math.max(...legs.map((leg) => leg.price));
  const amount = Number(total);
  const t = Number.isFinite(amount) ? amount : 0;
  const side = mode === 'dutching' ? 'back' : 'lay';
  const stakes: Record<string, ComputedStake> = {};
  let sum = 0;
  for (const leg of legs) {
    const size = Math.max(0, rawStake(leg.price, inverseSum, highest, t, mode, betStakePlan));
    const result = calculateProfit({ side, odd: leg.price, size, betType: 'stake' });
    stakes[leg.selectionId] = {
      selectionId: leg.selectionId,
      price: leg.orderPrice,
      stake: result.stake,
      pnl: result.profitLiability,
      whatIf: { side, odd: leg.price, size, betType: 'stake', currentRunnerId: leg.selectionId, betCommission: commission },
    };
    sum += Number(result.stake);
  }
  return { ok: true, stakes, totalStake: Math.round(sum * 100) / 100 };
}
