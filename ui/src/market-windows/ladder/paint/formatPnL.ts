/** Two decimals while the integer part has at most four digits, else whole; no trailing zeros. */
export function formatPnL(value: number): string {
  const whole = Math.trunc(Math.abs(value));
  const digits = whole >= 10000 ? 0 : 2;
  const text = value.toFixed(digits);
  return digits === 0 ? text : text.replace(/\.?0+$/, '');
}

/** The P&L cell's text: a percentage of the divisor when asked and possible. */
export function pnlText(value: number, percent: boolean, divisor: number): string {
  if (percent && divisor > 0) return `${Math.round((value * 1000) / divisor) / 10}%`;
  return formatPnL(value);
}

const SYMBOLS: Readonly<Record<string, string>> = { GBP: '£', EUR: '€', USD: '$', AUD: '$', CAD: '$' };
export const currencySymbol = (code: string | null | undefined) => (code ? (SYMBOLS[code] ?? code) : '£');
