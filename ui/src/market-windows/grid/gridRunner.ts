// What the grid reads of a runner and of its market: reference prices, statuses, the weight of money.
import type { MarketState, RunnerState } from '../../market-data';
import type { MultiRunnerMode } from './dutching';

export const upper = (value: unknown) => String(value ?? '').toUpperCase();

/** Dutching starts from the best price to back, bookmaking from the best price to lay. */
export function referencePrice(runner: RunnerState, mode: MultiRunnerMode): number | undefined {
  const price = mode === 'dutching' ? runner.highest?.lay : runner.lowest?.back;
  return typeof price === 'number' && price > 0 ? price : undefined;
}

const STATUS_CLASSES: Readonly<Record<string, string>> = { WINNER: 'bg-green-400', LOSER: 'bg-red-400', REMOVED: 'bg-red-500' };

/** The status tag before a runner's name, when its status is one that is shown. */
export function runnerStatusTag(runner: RunnerState): { text: string; className: string } | null {
  const status = upper(runner.status);
  const className = STATUS_CLASSES[status];
  return className ? { text: `[${status}]`, className } : null;
}

const CLOSED_MARKET = new Set(['CLOSED', 'SUSPENDED']);

/** A one-click bet is taken only on a live market and a runner still in it. */
export function takesOneClickBet(market: Pick<MarketState, 'status'>, runner: RunnerState): boolean {
  return !CLOSED_MARKET.has(upper(market.status)) && upper(runner.status) !== 'REMOVED';
}

/** The back and lay shares of the market's weight of money, 0 when there is none. */
export function marketWeightOfMoney(runners: readonly RunnerState[]): { back: number; lay: number } {
  let back = 0;
  let lay = 0;
  for (const runner of runners) {
    back += Number(runner.wom?.back) || 0;
    lay += Number(runner.wom?.lay) || 0;
  }
  const total = back + lay;
  return total > 0 ? { back: back / total, lay: lay / total } : { back: 0, lay: 0 };
}

/** The runner's name without the cloth number it starts with when the silks show that number. */
export function displayedRunnerName(runner: RunnerState): string {
  const name = String(runner.runnerName ?? '');
  const metadata = (runner.metadata ?? {}) as Record<string, unknown>;
  const cloth = metadata.CLOTH_NUMBER;
  if (!metadata.COLOURS_FILENAME || cloth === undefined || cloth === null || cloth === '') return name;
  const prefix = `${String(cloth)}.`;
  return name.startsWith(prefix) ? name.slice(prefix.length).trimStart() : name;
}
