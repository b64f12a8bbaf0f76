import { createContext, useContext, useEffect, useMemo, type ReactNode } from 'react';
import { useBetService, type BetActions } from '../../orders';
import {
  createMarketEngines, createMarketService, effectiveCommissionRate, makeMarketReads, type MarketEngines, type MarketService,
} from '../../market-data';
import { createLocationService, type LocationService } from '../../palette';
import { createAccountService, useCore, type SessionAccountService } from '../../session';
import { createSoundService, howlerLibrary, SoundServiceContext, type SoundService } from '../../sounds-builder';
import { useUserSettings } from '../../storage';
import { recordingSoundLibrary } from '../testHooks/recordingSoundLibrary';
import { afterNextPaint } from '../../utils';
import { useLoginState } from './LoginState';

/** The services of a logged-in window; each feature adds its own as it lands. */
export interface Services {
  readonly locationService: LocationService | null;
  readonly betService: BetActions | null;
  readonly accountService: SessionAccountService | null;
  /** This window's sound player; sounds play in the window that raises them. */
  readonly soundService: SoundService;
  readonly marketService: MarketService | null;
}

// Made with the first market service, after sign-in: the signed-out first frame needs no engines.
let marketEngines: MarketEngines | undefined;

const ServicesContext = createContext<Services | null>(null);

const soundLibrary = __KELVARIN_TEST_BUILD__ ? recordingSoundLibrary(howlerLibrary) : howlerLibrary;

export function ServicesProvider({ children }: { children: ReactNode }) {
  const { loggedIn, currencyCode } = useLoginState();
  const { settings } = useUserSettings();
  const soundService = useMemo(() => createSoundService({ soundLibrary }), []);
  // Making players starts the audio back end, which the first frame does not need.
  useEffect(() => afterNextPaint(() => soundService.preload(settings)), [soundService, settings]);
  const betService = useBetService(soundService);
  const { exchangeToken, exchange, currencyExchangeRates, accountDetails } = useCore();
  const accountService = useMemo(
    () => (loggedIn && exchangeToken ? createAccountService({ exchangeToken, exchange }) : null),
    [loggedIn, exchangeToken, exchange],
  );
  const locale = settings.global?.language || 'en';
  const commission = effectiveCommissionRate(settings.global?.betCommission, accountDetails.discountRate);
  const marketService = useMemo(
    () =>
      loggedIn && exchangeToken
        ? createMarketService({
            markets: (marketEngines ??= createMarketEngines()).markets,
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
    () => ({
      locationService: loggedIn ? createLocationService({ currencyCode }) : null,
      betService,
      accountService,
      soundService,
      marketService,
    }),
    [loggedIn, currencyCode, betService, accountService, soundService, marketService],
  );
  return (
    <ServicesContext.Provider value={value}>
      <SoundServiceContext.Provider value={soundService}>{children}</SoundServiceContext.Provider>
    </ServicesContext.Provider>
  );
}

export function useServices(): Services {
  const value = useContext(ServicesContext);
  if (!value) throw new Error('useServices must be used within a ServicesProvider');
  return value;
}
