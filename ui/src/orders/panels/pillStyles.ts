import type { PillSide } from './pillGroups';

export interface PillStyle {
  readonly bar: string;
  readonly background: string;
  readonly priceBorder: string;
  readonly priceText: string;
  readonly amountText: string;
  readonly secondaryText: string;
}

const FALLBACK: Readonly<Record<PillSide, string>> = { back: '#2E6FBF', lay: '#BF2E2E', other: '#FACC15' };
const TEXT = { dark: { amount: '#F2F4F7', secondary: '#A3ABB8' }, bright: { amount: '#111827', secondary: '#434B57' } } as const;
const CACHE_LIMIT = 64;
const cache = new Map<string, PillStyle>();

const mix = (colour: string, percent: number, other = 'transparent') => `color-mix(in srgb, ${colour} ${percent}%, ${other})`;

/** The side colour: the theme's variable over the theme table's colour, else the fixed fallback. */
export function sideColour(side: PillSide, themeHex?: string | null): string {
  if (side === 'other') return FALLBACK.other;
  return `var(--qx-${side}, ${themeHex || FALLBACK[side]})`;
}

export function pillStyle(side: PillSide, matched: boolean, mode: 'dark' | 'bright', themeHex?: string | null): PillStyle {
  const key = `${side}|${matched}|${mode}|${themeHex ?? ''}`;
  const hit = cache.get(key);
  if (hit) return hit;
  const colour = sideColour(side, themeHex);
  const text = TEXT[mode];
  const style: PillStyle = {
    bar: matched ? colour : mix(colour, 55),
    background: mix(colour, matched ? 10 : 16),
    priceBorder: mix(colour, 50),
    priceText: mix(colour, mode === 'dark' ? 45 : 35, text.amount),
    amountText: text.amount,
    secondaryText: text.secondary,
  };
  if (cache.size >= CACHE_LIMIT) cache.delete(cache.keys().next().value as string);
  cache.set(key, style);
  return style;
}
