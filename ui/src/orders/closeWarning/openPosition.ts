import type { Bet, MarketState } from '../../market-data';

export type CloseReason = 'position' | 'bets' | 'triggers' | 'both';

export interface OpenPosition {
  readonly exposure: number;
  readonly bets: number;
  readonly stake: number;
  readonly triggers: number;
  readonly reason: CloseReason | null;
}

export const WARN_ON_CLOSE_WITH_POSITION_PATH = 'global.warnOnCloseWithPosition';
const MIN_AMOUNT = 0.01;

const isLay = (bet: Bet) => String(bet.side ?? '').toUpperCase() === 'LAY';
const num = (value: unknown) => Number(value) || 0;

function runnerAmount(matched: readonly Bet[]): number {
  let priced = 0;
  let unpriced = 0;
  for (const bet of matched) {
    const price = num(bet.avgPriceMatched ?? bet.price);
    const size = num(bet.sizeMatched ?? bet.size);
    if (price > 1) priced += (isLay(bet) ? -1 : 1) * size * price;
    else unpriced += size;
  }
  return Math.abs(priced) + unpriced;
}

/** What closing a market's window would leave behind: position, unmatched bets, armed triggers. */
export function summariseOpenPosition(market: MarketState | null | undefined, { triggers = 0 }: { triggers?: number } = {}): OpenPosition {
  let exposure = 0;
  let bets = 0;
  let stake = 0;
  for (const runner of market?.runners ?? []) {
    const amount = runnerAmount(runner.activeOrders?.matched ?? []);
    if (amount >= MIN_AMOUNT) exposure += amount;
    for (const bet of runner.activeOrders?.unmatched ?? []) {
      if (num(bet.sizeRemaining) > 0) {
        bets += 1;
        stake += num(bet.sizeRemaining);
      }
    }
  }
  const reason: CloseReason | null =
    !market || market.status === 'CLOSED'
      ? null
      : triggers > 0
        ? 'triggers'
        : exposure >= MIN_AMOUNT && bets > 0
          ? 'both'
          : exposure >= MIN_AMOUNT
            ? 'position'
            : bets > 0
              ? 'bets'
              : null;
  return { exposure, bets, stake: Math.round(stake * 100) / 100, triggers, reason };
}

export const isCloseWarningSetting = (reason: CloseReason | null) => reason === 'position' || reason === 'bets' || reason === 'both';

export const isCloseWarningDisabled = (reason: CloseReason | null, { warnOnClose }: { warnOnClose?: unknown }) =>
  isCloseWarningSetting(reason) && warnOnClose === false;

/** The exposure as the warning shows it: 0 unless positive, else at most 2 decimals. */
export const exposureText = (exposure: unknown) =>
  typeof exposure === 'number' && exposure > 0 ? String(Math.round(exposure * 100) / 100) : '0';
