import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { toast } from 'react-toastify';
import { useTranslator } from '../../locales';
import { currentWindowLabel, MAIN_WINDOW_LABEL, useInterval } from '../../utils';
import { useCore } from '../CoreProvider';
import { KeepAliveLoop } from '../KeepAliveLoop';
import type { AccountService } from './accountApi';

export const ACCOUNT_FUNDS_POLL_SECONDS = 20;
export const ACCOUNT_DETAILS_POLL_MINUTES = 5;
const CLOSED_EARLY = 'connection closed before message completed';

export interface AccountValue {
  readonly accountFunds: Readonly<Record<string, unknown>>;
  fetchAccountFunds(): Promise<void>;
  fetchAccountDetails(): Promise<void>;
  fetchCurrencyRates(): Promise<Readonly<Record<string, unknown>> | undefined>;
}

const AccountContext = createContext<AccountValue | null>(null);

/** Funds, details and rates of the signed-in account, polled by the main window, and its keep-alive. */
export function AccountProvider({ service, children }: { service: AccountService | null; children: ReactNode }) {
  const t = useTranslator();
  const { isLoggedIn, shouldBlockUpdates, setAccountDetails, setCurrencyExchangeRates } = useCore();
  const [accountFunds, setAccountFunds] = useState<Readonly<Record<string, unknown>>>({});
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;
  const active = isMain && isLoggedIn && service !== null;

  const fetchAccountFunds = useCallback(async () => {
    if (!active || !service) return;
    try {
      const funds = await service.getAccountFunds();
      if (!shouldBlockUpdates.current) setAccountFunds(funds);
    } catch (error) {
      if (String((error as Error)?.message ?? error).includes(CLOSED_EARLY)) toast.error(t('error.networkError'));
    }
  }, [active, service, shouldBlockUpdates, t]);
  const fetchAccountDetails = useCallback(async () => {
    if (!active || !service) return;
    try {
      const details = await service.getAccountDetails();
      if (details && Object.keys(details).length > 0 && !shouldBlockUpdates.current) setAccountDetails(details);
    } catch {
      // The bar keeps what it had; the next poll tries again.
    }
  }, [active, service, shouldBlockUpdates, setAccountDetails]);
  const fetchCurrencyRates = useCallback(async () => {
    if (!active || !service) return undefined;
    try {
      const rates = await service.getExchangeRates();
      if (rates && !shouldBlockUpdates.current) setCurrencyExchangeRates(rates);
      return rates;
    } catch {
      return undefined;
    }
  }, [active, service, shouldBlockUpdates, setCurrencyExchangeRates]);

  useEffect(() => {
    if (!active) return;
    void fetchAccountFunds();
    void fetchAccountDetails();
    void fetchCurrencyRates();
  }, [active, fetchAccountFunds, fetchAccountDetails, fetchCurrencyRates]);
  useInterval(() => void fetchAccountFunds(), active ? ACCOUNT_FUNDS_POLL_SECONDS * 1000 : null);
  useInterval(() => {
    void fetchAccountDetails();
    void fetchCurrencyRates();
  }, active ? ACCOUNT_DETAILS_POLL_MINUTES * 60000 : null);

  const value = useMemo(
    () => ({ accountFunds, fetchAccountFunds, fetchAccountDetails, fetchCurrencyRates }),
    [accountFunds, fetchAccountFunds, fetchAccountDetails, fetchCurrencyRates],
  );
  return (
    <AccountContext.Provider value={value}>
      <KeepAliveLoop />
      {children}
    </AccountContext.Provider>
  );
}

export function useAccount(): AccountValue {
  const value = useContext(AccountContext);
  if (!value) throw new Error('AccountContext must be used within the AccountProvider');
  return value;
}
