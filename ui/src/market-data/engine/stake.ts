import { isBackSide, isLaySide } from './sides';

export interface StakeRequest {
  readonly side?: string;
  readonly odd: number;
  readonly size: number;
  readonly betType?: string;
}

export interface StakeResult {
  readonly odd: number;
  readonly profitLiability: string;
  readonly stake: string;
}

/** Turns a ladder amount into a stake: profit, liability and exposure plans give the amount to win or risk. */
export function calculateProfit({ side, odd, size, betType = 'stake' }: StakeRequest): StakeResult {
  const amountIsOutcome =
    betType === 'exposure' || (betType === 'profit' && isBackSide(side)) || (betType === 'liability' && isLaySide(side));
  if (amountIsOutcome) {
    return { odd, profitLiability: size.toFixed(2), stake: (size / (odd - 1)).toFixed(2) };
  }
  const outcome = isBackSide(side) ? (odd - 1) * size : odd * size - size;
  return { odd, profitLiability: outcome.toFixed(2), stake: size.toFixed(2) };
}
