import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { createMarketEngines, createMarketService, effectiveCommissionRate, makeMarketReads, type MarketService } from '../../market-data';
import { createLocationService, type LocationService } from '../../palette';
import { useCore } from '../../session';
import { useUserSettings } from '../../storage';
import { useLoginState } from './LoginState';

/** The services of a logged-in window; each feature adds its own as it lands. */
export interface Services {
  readonly locationService: LocationService | null;
  readonly marketService: MarketService | null;
}

const marketEngines = createMarketEngines();

const ServicesContext = createContext<Services | null>(null);

export function ServicesProvider({ children }: { children: ReactNode }) {
  const { loggedIn, currencyCode } = useLoginState();
  const { exchangeToken, exchange, currencyExchangeRates, accountDetails } = useCore();
  const { settings } = useUserSettings();
  const locale = settings.global?.language || 'en';
  const commission = effectiveCommissionRate(settings.global?.betCommission, accountDetails.discountRate);
  const marketService = useMemo(
    () =>
      loggedIn && exchangeToken
        ? createMarketService({
            markets: marketEngines.markets,
            exchangeToken,
            exchange,
            currencyCode,
            currencyExchangeRates: (currencyExchangeRates ?? {}) as Record<string, { rate?: number }>,
            makeMarketRequests: makeMarketReads,
            locale,
            betCommission: commission,
          })
        : null,
    [loggedIn, exchangeToken, exchange, currencyCode, currencyExchangeRates, locale, commission],
  );
  const value = useMemo<Services>(
    () => ({ locationService: loggedIn ? createLocationService({ currencyCode }) : null, marketService }),
    [loggedIn, currencyCode, marketService],
  );
  return <ServicesContext.Provider value={value}>{children}</ServicesContext.Provider>;
}

export function useServices(): Services {
  const value = useContext(ServicesContext);
  if (!value) throw new Error('useServices must be used within a ServicesProvider');
  return value;
}
