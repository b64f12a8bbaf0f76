/** Rounds half up (as `Math.round` does); a negative zero comes back as 0. */
export function roundWithZero(value: number, decimals = 2): number {
  const factor = 10 ** decimals;
  const rounded = Math.round(value * factor) / factor;
  return rounded === 0 ? 0 : rounded;
}

export interface CurrencySettings {
  readonly currencyCode?: string;
  readonly currencyExchangeRates?: Readonly<Record<string, { readonly rate?: number } | undefined>>;
}

/** The rate that turns pounds sterling into the account currency, or null when nothing converts. */
export function currencyRate(settings: CurrencySettings): number | null {
  const code = settings.currencyCode;
  if (!code || code === 'GBP') return null;
  const rate = settings.currencyExchangeRates?.[code]?.rate;
  return typeof rate === 'number' && Number.isFinite(rate) ? rate : null;
}

/** Sterling amounts from the exchange, in the account currency to the cent. */
export function applyCurrencyCode(amount: number, settings: CurrencySettings): number {
  const rate = currencyRate(settings);
  return rate === null ? amount : roundWithZero(amount * rate);
}

/** Customer order reference: "tr-" and 18 hex characters. */
export function createUid(): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  const body = uuid
    ? uuid.replace(/-/g, '')
    : Array.from({ length: 4 }, () => Math.random().toString(36).slice(2)).join('');
  return `tr-${body.slice(0, 18)}`;
}
