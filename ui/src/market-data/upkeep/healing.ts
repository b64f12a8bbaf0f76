import type { MarketState, RunnerState } from '../engine/types';

export const HEAL_EVERY_MS = 1500;
export const HEAL_BACKOFF_MS = [800, 2500, 6000, 15000] as const;
export const HEAL_MAX_ATTEMPTS = 4;

export interface HealState {
  attempts: number;
  nextAt: number;
  inFlight: boolean;
}

export const backoffAfter = (attemptIndex: number): number =>
  HEAL_BACKOFF_MS[Math.min(attemptIndex, HEAL_BACKOFF_MS.length - 1)] as number;

export const needsHealing = (market: MarketState | undefined): boolean =>
  !!market && Array.isArray(market.runners) && market.runners.length > 0 && market.runners.some((runner) => !runner.runnerName);

/** Whether a market's healing state lets a call go now; creates the state on first sight. */
export function dueForHealing(states: Map<string, HealState>, marketId: string, now: number): HealState | null {
  let state = states.get(marketId);
  if (!state) {
    state = { attempts: 0, nextAt: now, inFlight: false };
    states.set(marketId, state);
  }
  if (state.inFlight || state.attempts >= HEAL_MAX_ATTEMPTS || now < state.nextAt) return null;
  return state;
}

const field = (record: unknown, key: string): unknown =>
  record !== null && typeof record === 'object' ? (record as Record<string, unknown>)[key] : undefined;

/**
 * What an answer of the catalogue adds to a market: the names its runners lack, and the market
 * name, event, event type and start time when missing. Null when it adds nothing.
 */
export function healedMarket(market: MarketState, answer: MarketState): MarketState | null {
  const names = new Map<string, string>();
  for (const runner of answer.runners ?? []) if (runner.runnerName) names.set(String(runner.selectionId), String(runner.runnerName));
  let took = false;
  const runners = market.runners.map((runner): RunnerState => {
    if (runner.runnerName) return runner;
    const name = names.get(String(runner.selectionId));
    if (!name) return runner;
    took = true;
    return { ...runner, runnerName: name };
  });
  const fields: Record<string, unknown> = {};
  if (!market.marketName && answer.marketName) fields.marketName = answer.marketName;
  if (!field(market.event, 'name') && answer.event) fields.event = answer.event;
  if (!field(market.eventType, 'id') && answer.eventType) fields.eventType = answer.eventType;
  if (!market.marketStartTime && answer.marketStartTime) fields.marketStartTime = answer.marketStartTime;
  if (!took && Object.keys(fields).length === 0) return null;
  return { ...market, ...fields, runners } as MarketState;
}
