import { oddToPercentage } from '../../../utils';

/** A price's colour by its implied chance: red below 20 %, yellow below 50 %, green otherwise. */
export function priceTone(price: number | undefined | null): 'red' | 'yellow' | 'green' | 'none' {
  if (price === undefined || price === null || !Number.isFinite(price)) return 'none';
  const chance = oddToPercentage(price);
  if (chance < 20) return 'red';
  if (chance < 50) return 'yellow';
  return 'green';
}

export const PRICE_TONE_CLASS = {
  red: 'text-red-400',
  yellow: 'text-yellow-300',
  green: 'text-green-400',
  none: 'text-[var(--qx-t3)]',
} as const;
