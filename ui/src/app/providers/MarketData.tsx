import { useMemo, type ReactNode } from 'react';
import {
  ActionsProvider, ActiveMarketIdsProvider, ActiveMarketsProvider, CurrentMarketProvider, MarketProvider, type EngineSettings,
  type MarketSession,
} from '../../market-data';
import { feedTriggerEngine, TriggerBookSource, useBetStakes } from '../../orders';
import { useCore } from '../../session';
import { useUserSettings } from '../../storage';
import { isUndockMode } from '../../utils';
import { useMainWindow } from './MainWindow';
import { useServices } from './Services';

// The exchange's stream port; a test build may name the fake exchange's in the stored jurisdiction.
const streamPortOf = (exchange: Readonly<Record<string, unknown>>): string =>
  __KELVARIN_TEST_BUILD__ && typeof exchange.streamPort === 'string' ? exchange.streamPort : '443';

const discountOf = (details: Readonly<Record<string, unknown>>): number =>
  typeof details.discountRate === 'number' ? details.discountRate : 0;

/** The market data of a window: its market ids, actions, current market, live map and market view model. */
export function MarketDataProviders({ children }: { children: ReactNode }) {
  const role = useMainWindow();
  const core = useCore();
  const { settings } = useUserSettings();
  const { marketService } = useServices();
  const { betStakeValues } = useBetStakes();
  const exchange = core.exchange as Readonly<Record<string, unknown>>;
  const session = useMemo<MarketSession>(
    () => ({
      exchangeToken: core.exchangeToken,
      appKey: typeof exchange.appKey === 'string' ? exchange.appKey : null,
      streamUrl: typeof exchange.streamUrl === 'string' ? exchange.streamUrl : null,
      streamPort: streamPortOf(exchange),
      isLoggedIn: core.isLoggedIn,
      shouldBlockUpdates: core.shouldBlockUpdates,
      currencyCode: core.currencyCode,
      currencyExchangeRates: core.currencyExchangeRates,
      logoutUser: ({ keepUsername, reason }) =>
        core.logoutUser({ exchangeToken: core.exchangeToken, exchange: core.exchange, keepUsername, reason }),
    }),
    [core, exchange],
  );
  const engineSettings = settings as unknown as EngineSettings;
  return (
    <ActiveMarketIdsProvider isMainWindow={role.isMainWindow} session={session}>
      <ActionsProvider>
        <CurrentMarketProvider label={role.currentWindow} isMainWindow={role.isMainWindow}>
          <ActiveMarketsProvider
            role={role}
            undockMode={isUndockMode(settings)}
            settings={engineSettings}
            marketService={marketService}
            session={session}
            onStreamLines={feedTriggerEngine}
          >
            <TriggerBookSource />
            <MarketProvider settings={engineSettings} discountRate={discountOf(core.accountDetails)} betStakeValues={betStakeValues}>
              {children}
            </MarketProvider>
          </ActiveMarketsProvider>
        </CurrentMarketProvider>
      </ActionsProvider>
    </ActiveMarketIdsProvider>
  );
}
