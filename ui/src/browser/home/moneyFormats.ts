import { useMemo } from 'react';
import { createLocationService } from '../../palette';
import { useCore } from '../../session';

/** Money matched in the account's currency, compact and without decimals. */
export function useCompactMoney(): (amount: number) => string {
  const { currencyCode } = useCore() as { currencyCode?: string };
  return useMemo(() => {
    const compact = new Intl.NumberFormat('en-GB', { style: 'currency', currency: currencyCode || 'GBP', notation: 'compact', maximumFractionDigits: 0 });
    return (amount: number) => compact.format(amount);
  }, [currencyCode]);
}

/** Money in the account's currency with the location service's default two decimals. */
export function useCurrencyFormat(): (amount: number) => string {
  const { currencyCode } = useCore() as { currencyCode?: string };
  return useMemo(() => {
    const service = createLocationService({ currencyCode: currencyCode || 'GBP' });
    return (amount: number) => service.formatCurrency(amount);
  }, [currencyCode]);
}
