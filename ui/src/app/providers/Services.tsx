import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { useBetService, type BetActions } from '../../orders';
import { createLocationService, type LocationService } from '../../palette';
import { createAccountService, useCore, type SessionAccountService } from '../../session';
import { useLoginState } from './LoginState';

/** The services of a logged-in window; each feature adds its own as it lands. */
export interface Services {
  readonly locationService: LocationService | null;
  readonly betService: BetActions | null;
  readonly accountService: SessionAccountService | null;
}

const ServicesContext = createContext<Services | null>(null);

export function ServicesProvider({ children }: { children: ReactNode }) {
  const { loggedIn, currencyCode } = useLoginState();
  const betService = useBetService(null);
  const { exchangeToken, exchange } = useCore();
  const accountService = useMemo(
    () => (loggedIn && exchangeToken ? createAccountService({ exchangeToken, exchange }) : null),
    [loggedIn, exchangeToken, exchange],
  );
  const value = useMemo<Services>(
    () => ({ locationService: loggedIn ? createLocationService({ currencyCode }) : null, betService, accountService }),
    [loggedIn, currencyCode, betService, accountService],
  );
  return <ServicesContext.Provider value={value}>{children}</ServicesContext.Provider>;
}

export function useServices(): Services {
  const value = useContext(ServicesContext);
  if (!value) throw new Error('useServices must be used within a ServicesProvider');
  return value;
}
