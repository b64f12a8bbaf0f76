import { createTicks } from '../../market-data';

export type OddsFormat = 'number' | 'fractional' | 'percentage' | 'american';

const ticks = createTicks();
const TICK_FORMATS = new Set(['fractional', 'percentage', 'american']);

/** The format of a list of acceptable values, read from its first value. */
export function formatOfList(values: readonly string[]): OddsFormat {
  const first = values[0] ?? '';
  if (first.includes('/')) return 'fractional';
  if (first.includes('%')) return 'percentage';
  return 'number';
}

const tables = new Map<string, Map<string, number[]>>();

/** Ladder prices by their shown text in one format, built once. */
function priceTable(format: string): Map<string, number[]> {
  let table = tables.get(format);
  if (table) return table;
  table = new Map();
  for (const price of ticks.default) {
    const text = String(ticks.displayOddsWithType(price, format) ?? '');
    const list = table.get(text);
    if (list) list.push(price);
    else table.set(text, [price]);
  }
  tables.set(format, table);
  return table;
}

/** Decimal odds computed from a text in the given format. */
function computedOdds(text: string, format: string): number {
  const trimmed = text.trim().replace(',', '.');
  if (format === 'fractional' && trimmed.includes('/')) {
    const [a, b] = trimmed.split('/').map(Number) as [number, number];
    return (a + b) / b;
  }
  if (format === 'percentage') return 100 / Number.parseFloat(trimmed);
  if (format === 'american') {
    const n = Number(trimmed);
    return n < 0 ? (100 - n) / -n : (n + 100) / 100;
  }
  return Number(trimmed);
}

/** Decimal odds of a typed price: a ladder price whose text it is, else the odds it computes to. */
export function parseOddsInput(text: string, format: string): number {
  const computed = computedOdds(text, format);
  if (!TICK_FORMATS.has(format)) return computed;
  const matches = priceTable(format).get(text.trim()) ?? [];
  if (matches.length === 1) return matches[0] as number;
  if (matches.length > 1) {
    return matches.reduce((best, price) => (Math.abs(price - computed) < Math.abs(best - computed) ? price : best));
  }
  return computed;
}

export function formatOddsInput(odds: number | null | undefined, format: string): string {
  if (odds === null || odds === undefined || !Number.isFinite(odds)) return '';
  if (TICK_FORMATS.has(format)) return String(ticks.displayOddsWithType(odds, format) ?? odds);
  return String(odds);
}

/** A list value as a number for comparison: fractions divide, percentages are hundredths. */
export function comparableValue(text: string, listFormat: OddsFormat): number {
  let value = text.trim().replace(',', '.');
  if (listFormat !== 'number' && !value.includes('/') && !value.includes('%') && Number(value) > 1) {
    value = String(ticks.displayOddsWithType(ticks.getClosestTick(Number(value)), listFormat) ?? value);
    if (listFormat === 'fractional' && !value.includes('/')) return Number(value) - 1;
  }
  if (value.includes('/')) {
    const [a, b] = value.split('/').map(Number) as [number, number];
    return a / b;
  }
  if (value.endsWith('%')) return Number.parseFloat(value) / 100;
  return Number(value);
}

const TYPING = /^-?(\d*([.,]\d*)?%?|\d+\/\d*|\/\d+)$/;

/** Whether a keystroke's text may stand in the odds field. */
export const acceptsTyping = (text: string, acceptable: readonly string[]) => text === '' || TYPING.test(text) || acceptable.includes(text);

/** The acceptable values sorted by their numbers, ascending. */
export function sortedByValue(acceptable: readonly string[]): { text: string; value: number }[] {
  const format = formatOfList(acceptable);
  return acceptable.map((text) => ({ text, value: comparableValue(text, format) })).sort((a, b) => a.value - b.value);
}

/** Leaving the field: the largest acceptable value not above the typed one; null when there is none. */
export function snapDown(text: string, acceptable: readonly string[]): string | null {
  if (acceptable.includes(text)) return text;
  const typed = comparableValue(text, formatOfList(acceptable));
  if (!Number.isFinite(typed)) return null;
  let best: string | null = null;
  for (const entry of sortedByValue(acceptable)) if (entry.value <= typed) best = entry.text;
  return best;
}

export const suggestionsFor = (text: string, acceptable: readonly string[]) =>
  text === '' || acceptable.includes(text) ? [] : acceptable.filter((value) => value.startsWith(text));

/** The next larger (+1) or smaller (−1) acceptable value; null at the end of the list. */
export function stepValue(text: string, acceptable: readonly string[], direction: 1 | -1): string | null {
  const sorted = sortedByValue(acceptable);
  const current = comparableValue(text, formatOfList(acceptable));
  if (direction === 1) return sorted.find((entry) => entry.value > current)?.text ?? null;
  return [...sorted].reverse().find((entry) => entry.value < current)?.text ?? null;
}
