export const COMPACT_FROM = 100000;
const SHORT_LABELS_UP_TO = 12;

const NOT_SYMBOL = /[\d.,\-\s]/;

/** The currency symbol of a formatted amount: its first run of characters that are not digits, marks or space. */
export function currencySymbolOf(formatted: string): string {
  let symbol = '';
  for (const char of formatted) {
    if (NOT_SYMBOL.test(char)) {
      if (symbol) break;
      continue;
    }
    symbol += char;
  }
  return symbol;
}

function compact(value: number, symbol: string): string {
  const magnitude = Math.abs(value);
  const sign = value < 0 ? '-' : '';
  if (magnitude >= 1e9) return `${sign}${symbol}${(magnitude / 1e9).toFixed(2)}B`;
  if (magnitude >= 1e6) return `${sign}${symbol}${(magnitude / 1e6).toFixed(2)}M`;
  return `${sign}${symbol}${(magnitude / 1e3).toFixed(2)}K`;
}

export interface AccountFigures {
  readonly balance: string;
  readonly exposure: string;
  readonly fullBalance: string;
  readonly fullExposure: string;
  readonly negative: boolean;
  readonly withLabels: boolean;
}

/** Balance and exposure as the top bar shows them: compact for both once either reaches 100000. */
export function accountFigures(funds: Readonly<Record<string, unknown>>, formatCurrency: (value: number) => string): AccountFigures {
  const numberOf = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
  const balanceValue = numberOf(funds.availableToBetBalance);
  const exposureValue = numberOf(funds.exposure);
  const fullBalance = formatCurrency(balanceValue);
  const fullExposure = formatCurrency(exposureValue);
  const large = Math.abs(balanceValue) >= COMPACT_FROM || Math.abs(exposureValue) >= COMPACT_FROM;
  const symbol = currencySymbolOf(fullBalance);
  const balance = large ? compact(balanceValue, symbol) : fullBalance;
  const exposure = large ? compact(exposureValue, symbol) : fullExposure;
  return {
    balance, exposure, fullBalance, fullExposure, negative: balanceValue < 0,
    withLabels: balance.length + exposure.length <= SHORT_LABELS_UP_TO,
  };
}
