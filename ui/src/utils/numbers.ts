import { roundWithZero } from '../market-data';

export { applyCurrencyCode, calculateProfit, roundWithZero } from '../market-data';

/** Implied probability in whole percent; "-" and missing odds mean no price. */
export function oddToPercentage(odds: number | string | null | undefined = 1): number {
  if (odds === null || odds === undefined || odds === '' || odds === '-') return 0;
  const value = Number(odds);
  return Number.isFinite(value) && value !== 0 ? Math.round(100 / value) : 0;
}

export function calcAverage(values: readonly number[]): number {
  return values.length === 0 ? 0 : roundWithZero(values.reduce((sum, v) => sum + v, 0) / values.length);
}

export function findLowest(values: readonly number[]): number | undefined {
  return values.length === 0 ? undefined : Math.min(...values);
}

const symbols = new Map<string, string>();

export function currencySymbol(code = 'GBP'): string {
  if (!code) return '';
  const known = symbols.get(code);
  if (known !== undefined) return known;
  let symbol = code;
  try {
    const parts = new Intl.NumberFormat('en-GB', { style: 'currency', currency: code }).formatToParts(0);
    symbol = parts.find((part) => part.type === 'currency')?.value ?? code;
  } catch {
    // An unknown code shows as itself.
  }
  symbols.set(code, symbol);
  return symbol;
}

/** Customer order reference: "tr-" and 72 random bits from the platform's secure generator as 18 hexadecimal digits. */
export function createUid(): string {
  const bytes = globalThis.crypto.getRandomValues(new Uint8Array(9));
  return `tr-${Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('')}`;
}

/** 32-bit signed string hash (h * 31 + code). */
export function hash(text: string): number {
  let h = 0;
  for (let i = 0; i < text.length; i += 1) h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0;
  return h;
}
