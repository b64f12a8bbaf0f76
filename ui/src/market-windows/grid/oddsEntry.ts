// An odds entry of the grid's calculators: the text the user sees in their odds display type,
// remembering the exact exchange price it was seeded from.
import { createTicks } from '../../market-data';

export type OddsDisplayType = 'decimal' | 'fractional' | 'percentage' | 'american';

export interface OddsEntry {
  readonly price: string;
  readonly oddsType: OddsDisplayType;
  readonly seeded?: { readonly label: string; readonly decimal: number };
}

const ticks = createTicks();

export const emptyEntry = (oddsType: OddsDisplayType): OddsEntry => ({ price: '', oddsType });

/** The decimal price written in a display type; a tick uses the tick table's own text. */
export function formatOddsInput(decimal: number, type: OddsDisplayType): string {
  const texts = ticks.displayOdds[decimal];
  if (texts) return texts[type];
  if (type === 'percentage') return `${(100 / decimal).toFixed(2)}%`;
  if (type === 'american') return decimal >= 2 ? `+${Math.round((decimal - 1) * 100)}` : `${Math.round(-100 / (decimal - 1))}`;
  if (type === 'fractional') return `${Math.round((decimal - 1) * 100)}/100`;
  return String(decimal);
}

/** The decimal price of a text in a display type; NaN when it cannot be read. */
export function parseOddsInput(text: string, type: OddsDisplayType): number {
  const trimmed = text.trim();
  if (trimmed === '') return Number.NaN;
  if (type === 'percentage') {
    const percent = Number(trimmed.replace(/%$/, ''));
    return percent > 0 ? 100 / percent : Number.NaN;
  }
  if (type === 'american') {
    const value = Number(trimmed);
    if (!Number.isFinite(value) || value === 0) return Number.NaN;
    return value > 0 ? 1 + value / 100 : 1 + 100 / -value;
  }
  if (type === 'fractional') {
    const [top = Number.NaN, bottom = Number.NaN] = trimmed.split('/').map(Number);
    return bottom > 0 && top >= 0 ? 1 + top / bottom : Number.NaN;
  }
  return Number(trimmed);
}

export function seedEntry(decimal: number, type: OddsDisplayType): OddsEntry {
  const label = formatOddsInput(decimal, type);
  return { price: label, oddsType: type, seeded: { label, decimal } };
}

export function decimalOf(entry: OddsEntry): number {
  if (entry.price === '') return Number.NaN;
  if (entry.seeded && entry.price === entry.seeded.label) return entry.seeded.decimal;
  return parseOddsInput(entry.price, entry.oddsType);
}

/** The decimal as an order price, only when it is one of the exchange's ticks. */
export function orderPriceOf(entry: OddsEntry): string {
  const decimal = decimalOf(entry);
  return Number.isFinite(decimal) && ticks.defaultObj[decimal] ? String(decimal) : '';
}

export function convertEntry(entry: OddsEntry, type: OddsDisplayType): OddsEntry {
  if (entry.price === '' || entry.oddsType === type) return entry;
  const decimal = decimalOf(entry);
  return Number.isFinite(decimal) ? seedEntry(decimal, type) : emptyEntry(type);
}

/** Only prices inside the exchange's range are seeded into an entry. */
export const isSeedable = (price: unknown): price is number => typeof price === 'number' && price >= 1 && price <= 1000;
