/** The engine's fallback commission when the settings carry none. */
export const DEFAULT_COMMISSION = 0.05;

/** A discount as a fraction in (0, 1): 20 and 0.2 both mean 20 %; anything else is no discount. */
export function normalizeDiscountRate(rate: unknown): number {
  if (typeof rate !== 'number' || !(rate > 0)) return 0;
  const fraction = rate >= 1 ? rate / 100 : rate;
  return fraction > 0 && fraction < 1 ? fraction : 0;
}

export function effectiveCommissionRate(commission: number | undefined, discountRate?: unknown): number {
  if (typeof commission !== 'number' || !(commission > 0)) return 0;
  return commission * (1 - normalizeDiscountRate(discountRate));
}

export function netOfCommission(amount: number, commission: number | undefined, discountRate?: unknown): number {
  return amount <= 0 ? amount : amount * (1 - effectiveCommissionRate(commission, discountRate));
}
