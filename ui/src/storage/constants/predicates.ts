import { LARGE_AMOUNT_LIMIT } from './domain';

// Routing tests, looser than the trust test of the storage mirror.
export const isMainWindowLabel = (label: unknown): boolean => label === 'main';
const isViewLabel = (label: unknown, view: string) =>
  typeof label === 'string' && label.includes(':::') && label.includes(view) && !label.includes('::::');
export const isMarketViewWindowLabel = (label: unknown) => isViewLabel(label, 'marketView');
export const isMarketChartsWindowLabel = (label: unknown) => isViewLabel(label, 'marketCharts');
export const isMatrixWindowLabel = (label: unknown) => isViewLabel(label, 'matrix');

export const isBackSide = (side: unknown): boolean => String(side).toLowerCase() === 'back';
export const isLaySide = (side: unknown): boolean => String(side).toLowerCase() === 'lay';

const isEventType = (id: number) => (value: unknown) => String(value) === String(id);
export const isSoccer = isEventType(1);
export const isTennis = isEventType(2);
export const isHorseRacing = isEventType(7);
export const isHorseRacingEvent = isHorseRacing;
export const isGreyhoundRacing = isEventType(4339);

const NOT_A_TEAM = /^(yes|no|over|under|odd|even|draw)\b/i;

interface NamedRunner {
  readonly runnerName?: unknown;
  readonly name?: unknown;
}

/** Two runners that are two sides of a contest, not a yes/no or over/under pair. */
export function isTwoWayMarket(market: { readonly runners?: readonly NamedRunner[] } | null | undefined): boolean {
  const runners = market?.runners;
  if (!Array.isArray(runners) || runners.length !== 2) return false;
  return runners.every((runner: NamedRunner) => !NOT_A_TEAM.test(String(runner?.runnerName ?? runner?.name ?? '').trim()));
}

export const isLargeAmount = (value: number): boolean => value > LARGE_AMOUNT_LIMIT;

interface OrderAmounts {
  readonly sizeRemaining?: number;
  readonly sizeMatched?: number;
  readonly sizeVoided?: number;
  readonly sizeLapsed?: number;
  readonly sizeCancelled?: number;
  readonly size?: number;
  readonly status?: string;
  readonly betId?: unknown;
  readonly bspLiability?: number;
  readonly _fullMatched?: boolean;
}

export const isUnmatched = (order: OrderAmounts): boolean => (order.sizeRemaining ?? 0) > 0;

export function isBetFullySettled(order: OrderAmounts): boolean {
  if (order._fullMatched && !order.betId) return (order.sizeMatched ?? 0) > 0 || Boolean(order.bspLiability);
  const settled =
    (order.sizeMatched ?? 0) + (order.sizeVoided ?? 0) + (order.sizeLapsed ?? 0) + (order.sizeCancelled ?? 0);
  return (
    (order.sizeVoided ?? 0) > 0 && settled === order.size && (order.sizeRemaining ?? 0) === 0 &&
    (order.status === 'EC' || order.status === 'EXECUTION_COMPLETE')
  );
}
