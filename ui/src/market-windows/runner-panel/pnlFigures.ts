// Profit-and-loss line figures and colours of a runner header.

const round2 = (value: number) => Math.round(value * 100) / 100;

export function grossOf(value: number, rate: number): number {
  return rate > 0 && rate < 1 && value > 0 ? value / (1 - rate) : value;
}

export function netOf(value: number, rate: number): number {
  return rate > 0 && rate < 1 && value > 0 ? value * (1 - rate) : value;
}

/** The amount shown for `next`, reckoned from the runner's commission-free profit. */
export function shownPnl(next: number | null | undefined, runnerPnL: number | null | undefined, rate: number, includeCommission: boolean): number {
  const base = runnerPnL ?? 0;
  const value = grossOf(base, rate) + ((next ?? 0) - base);
  return includeCommission ? netOf(value, rate) : value;
}

export const PNL_GREEN = 'text-green-700 dark:text-green-500';
export const PNL_GREEN_BRIGHT = 'text-green-500 dark:text-green-400';
export const PNL_RED = 'text-red-600 dark:text-red-400';
export const PNL_RED_BRIGHT = 'text-red-500 dark:text-red-300';

export function pnlTextClass(value: unknown, bright = false): string {
  const green = bright ? PNL_GREEN_BRIGHT : PNL_GREEN;
  const red = bright ? PNL_RED_BRIGHT : PNL_RED;
  const number = typeof value === 'number' ? round2(value) : Number.NaN;
  if (Number.isNaN(number)) {
    const text = String(value ?? '');
    if (text.startsWith('0')) return '';
    return text.startsWith('-') ? red : green;
  }
  return number > 0 ? green : number < 0 ? red : '';
}

export interface PnlTheme {
  readonly pos?: unknown;
  readonly posBright?: unknown;
  readonly neg?: unknown;
  readonly negBright?: unknown;
}

export function pnlClassWithTheme(value: unknown, bright: boolean, theme: PnlTheme | null | undefined): string {
  if (!theme || typeof theme.pos !== 'string' || !theme.pos) return pnlTextClass(value, bright);
  const rounded = typeof value === 'number' ? round2(value) : Number(value);
  if (!rounded) return '';
  const pick = rounded > 0 ? (bright ? theme.posBright : theme.pos) : bright ? theme.negBright : theme.neg;
  return typeof pick === 'string' && pick ? pick : pnlTextClass(value, bright);
}

export const pickClass = (base: string, override: string | null | undefined) => (override ? override : base);
