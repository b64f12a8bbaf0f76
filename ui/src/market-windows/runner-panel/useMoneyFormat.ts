import { useMemo } from 'react';
import { createLocationService } from '../../palette';
import { useCore } from '../../session';

/** Money in the account's currency. */
export function useMoneyFormat(): (value: number) => string {
  const { currencyCode } = useCore();
  return useMemo(() => {
    const service = createLocationService({ currencyCode: currencyCode || 'GBP' });
    return (value: number) => service.formatCurrency(value);
  }, [currencyCode]);
}
