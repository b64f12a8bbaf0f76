export interface LocationOptions {
  readonly currencyCode?: string;
  readonly localeCode?: string;
}

export interface StakeParts {
  readonly currency: string;
  readonly amount: string;
  readonly symbolFirst: boolean;
}

export interface LocationService {
  formatCurrency(value?: number, digits?: number, grouping?: boolean): string;
  formatBetStake(value?: number): string;
  formatBetStakeParts(value?: number): StakeParts;
  formatCompactCurrency(value?: number): string;
  formatNumber(value: number): string;
  formatNumberOverwrite(value: number, digits?: number, maxLength?: number): string;
  shortCurrency(): string;
}

const lowerCompact = (parts: Intl.NumberFormatPart[]) =>
  parts.map((p) => (p.type === 'compact' ? { ...p, value: p.value.toLowerCase() } : p));

export function createLocationService({ currencyCode = 'GBP', localeCode = 'en-US' }: LocationOptions = {}): LocationService {
  const locale = localeCode.replace('_', '-');
  const formatters = new Map<string, Intl.NumberFormat>();
  const formatter = (key: string, options: Intl.NumberFormatOptions) => {
    let found = formatters.get(key);
    if (!found) {
      found = new Intl.NumberFormat(key.startsWith('en:') ? 'en' : locale, options);
      formatters.set(key, found);
    }
    return found;
  };
  const currency = (digits: number, grouping: boolean) =>
    formatter(`cur:${digits}:${grouping}`, {
      style: 'currency', currency: currencyCode, minimumFractionDigits: digits, maximumFractionDigits: digits, useGrouping: grouping,
    });
  const compactCurrency = () =>
    formatter('compact', { style: 'currency', currency: currencyCode, notation: 'compact', maximumSignificantDigits: 3 });
  // Groups are written "." unless the locale's decimal mark is "." too, where that would misread.
  const decimalMark = currency(2, false).formatToParts(1.5).find((p) => p.type === 'decimal')?.value ?? '.';
  const groupMark = (part: Intl.NumberFormatPart) => (decimalMark === '.' ? part.value : '.');
  const join = (parts: Intl.NumberFormatPart[]) => parts.map((p) => (p.type === 'group' ? groupMark(p) : p.value)).join('');

  const formatCurrency = (value = 0, digits = 2, grouping = false) => join(currency(digits, grouping).formatToParts(value));
  const stakeFormat = (value: number) => {
    if (Math.abs(value) >= 10000) return lowerCompact(compactCurrency().formatToParts(value));
    return currency(Math.abs(value) >= 100 ? 0 : 2, false).formatToParts(value);
  };

  return {
    formatCurrency,
    // Without grouping only the compact form needs its parts; format() is several times faster.
    formatBetStake: (value = 0) =>
      Math.abs(value) >= 10000 ? join(stakeFormat(value)) : currency(Math.abs(value) >= 100 ? 0 : 2, false).format(value),
    formatBetStakeParts: (value = 0) => {
      const parts = stakeFormat(value);
      const symbolAt = parts.findIndex((p) => p.type === 'currency');
      const isCurrency = (i: number) =>
        i === symbolAt || (parts[i]?.type === 'literal' && (i === symbolAt - 1 || i === symbolAt + 1));
      const firstAmount = parts.findIndex((p, i) => !isCurrency(i) && p.type !== 'minusSign');
      return {
        currency: parts.filter((_, i) => isCurrency(i)).map((p) => p.value).join(''),
        amount: join(parts.filter((_, i) => !isCurrency(i))),
        symbolFirst: symbolAt >= 0 && symbolAt < firstAmount,
      };
    },
    formatCompactCurrency: (value = 0) => join(compactCurrency().formatToParts(value)),
    formatNumber: (value) => formatter('en:compact', { notation: 'compact', maximumSignificantDigits: 3 }).format(value),
    formatNumberOverwrite: (value, digits = 2, maxLength = 5) => {
      if (value === 0) return '0';
      // Trailing zeros go only after a decimal mark: 120 with no decimals stays 120.
      const plain = value.toFixed(digits).replace(/(\.\d*?)0+$/, '$1').replace(/\.$/, '');
      if (plain.length <= maxLength) return plain;
      for (let d = digits; d >= 0; d -= 1) {
        const compact = formatter(`en:compact:${d}`, { notation: 'compact', maximumFractionDigits: d }).format(value);
        if (compact.length <= maxLength) return compact;
      }
      return value.toExponential(0);
    },
    shortCurrency: () => currency(0, false).format(0).replace(/[\d\s.,]/g, ''),
  };
}
