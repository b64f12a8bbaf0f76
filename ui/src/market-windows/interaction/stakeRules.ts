// The stake a ladder click places and the order that closes a position.
import type { Side } from './pointerRules';

export type StakePlan = 'stake' | 'liability' | 'profit' | 'exposure';

export const NO_EXPOSURE_TEXT = 'No exposure to hedge';
export const NO_STAKE_TEXT = 'No stake to place bet';
export const NO_POSITION_TEXT = 'No position to close';
export const STAKE_NOT_POSITIVE_TEXT = 'Enter a stake above 0 to place a bet';

const round2 = (value: number) => Math.round(value * 100) / 100;

/** A size in a stake plan, as the stake sent to the exchange. */
export function stakeFromPlan(size: number, plan: StakePlan, side: Side, price: number): number {
  const perUnit = plan === 'exposure' || (plan === 'profit' && side === 'back') || (plan === 'liability' && side === 'lay');
  return perUnit ? size / (price - 1) : size;
}

export interface StakeInputs {
  readonly side: Side;
  readonly price: number;
  readonly stakeValue: number;
  readonly stakePlan: StakePlan;
  readonly netActivated: boolean;
  readonly tradeNet: number;
}

/** The size and plan in which a hover or click reads the stake: the open net, or the selected stake. */
export function stakeBasis({ side, stakeValue, stakePlan, netActivated, tradeNet }: Omit<StakeInputs, 'price'>): { size: number; betType: StakePlan } {
  const closesNet = netActivated && ((tradeNet > 0 && side === 'lay') || (tradeNet < 0 && side === 'back'));
  return closesNet ? { size: Math.abs(tradeNet), betType: 'stake' } : { size: stakeValue, betType: stakePlan };
}

export type StakeResult = { readonly ok: true; readonly stake: number } | { readonly ok: false; readonly text: string };

export function placementStake(inputs: StakeInputs): StakeResult {
  const { size, betType } = stakeBasis(inputs);
  const stake = stakeFromPlan(size, betType, inputs.side, inputs.price);
  return Number.isFinite(stake) && stake > 0 ? { ok: true, stake } : { ok: false, text: STAKE_NOT_POSITIVE_TEXT };
}

export type CloseResult =
  | { readonly ok: true; readonly side: 'BACK' | 'LAY'; readonly size: number }
  | { readonly ok: false; readonly text: string };

/** The order that flattens a runner's position at a price. */
export function closingOrder({ exposure, net, hedge, price }: { exposure: number; net: number; hedge: boolean; price: number }): CloseResult {
  const side = exposure > 0 ? 'LAY' : exposure < 0 ? 'BACK' : null;
  let size: number;
  if (hedge) {
    if (exposure === 0) return { ok: false, text: NO_EXPOSURE_TEXT };
    size = round2(Math.abs(exposure) / price);
  } else {
    if (net === 0) return { ok: false, text: NO_STAKE_TEXT };
    size = round2(Math.abs(net));
  }
  if (!side) return { ok: false, text: NO_POSITION_TEXT };
  if (size === 0) return { ok: false, text: NO_STAKE_TEXT };
  return { ok: true, side, size };
}
