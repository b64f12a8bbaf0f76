import type { StakePlan } from '../interaction/stakeRules';

export interface StakePlanEntry {
  readonly value: StakePlan;
  readonly labelKey: string;
  readonly shortKey: string;
  readonly colourClass: string;
  readonly colour: string;
  readonly letter: string;
}

export const STAKE_PLANS: readonly StakePlanEntry[] = [
  { value: 'stake', labelKey: 'shared.stake', shortKey: 'market.betStakePlans.stakeShort', colourClass: 'bg-blue-500', colour: '#3b82f6', letter: 'S' },
  { value: 'liability', labelKey: 'shared.liability', shortKey: 'market.betStakePlans.liabilityShort', colourClass: 'bg-red-500', colour: '#f87171', letter: 'L' },
  { value: 'profit', labelKey: 'shared.profit', shortKey: 'market.betStakePlans.profitShort', colourClass: 'bg-green-600', colour: '#16a34a', letter: 'P' },
  { value: 'exposure', labelKey: 'shared.exposure', shortKey: 'market.betStakePlans.exposureShort', colourClass: 'bg-amber-500', colour: '#f59e0b', letter: 'E' },
];

export const stakePlanOf = (value: unknown): StakePlanEntry => STAKE_PLANS.find((plan) => plan.value === value) ?? STAKE_PLANS[0]!;

/** A label longer than 6 characters keeps its first 6 and a point. */
export const cutLabel = (label: string) => (label.length > 6 ? `${label.slice(0, 6)}.` : label);
