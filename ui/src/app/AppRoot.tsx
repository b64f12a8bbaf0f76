import { ChartTimeframesProvider } from '../charts/timeframes/ChartTimeframesProvider';
import { BrowserDataProviders, HomeDataProviders } from '../browser';
import { TitleBarProvider } from '../market-windows';
import { ActionSoundProcessor } from './ActionSoundProcessor';
import { BetStakesProvider, CountdownDataProvider, OpenBetsProvider } from '../orders';
import { LoadingOverlay, LoadingProvider, ModalHost, ModalProvider, ToastHost } from '../kit';
import { EulaGate, LogoutTimerProvider, SessionCoreProvider, SessionDeadBanner } from '../session';
import { CustomSoundsProvider } from '../sounds-builder';
import { FavouriteMarketTypesProvider, SharedWidthKeys, UserSettingsProvider } from '../storage';
import { PlaceWindowOnOpen } from './chrome/placeWindowOnOpen';
import { TitleBar } from './chrome/TitleBar';
import { AppErrorBoundary } from './error/AppErrorBoundary';
import { AppPropertiesProvider } from './providers/AppProperties';
import { MainWindowProvider } from './providers/MainWindow';
import { MarketWindows } from './providers/MarketWindows';
import { OpenedWindowsProvider } from './providers/OpenedWindows';
import { ServicesProvider } from './providers/Services';
import { ServicesAccount } from './providers/ServicesAccount';
import { COMMUNITY_INVITE_URL } from './communityLinks';
import { SessionLoginState } from './providers/SessionLoginState';
import { AppRoutes } from './routes/AppRoutes';
import { MarketShortcutsProvider } from './shortcuts';
import { OrdersHook } from './testHooks/OrdersHook';
import { BrowserHook } from './testHooks/BrowserHook';
import { MarketDataProviders } from './providers/MarketData';
import { MarketDataHook } from './testHooks/MarketDataHook';
import { SessionHook } from './testHooks/SessionHook';
import { SettingsHook } from './testHooks/SettingsHook';
import { SettingsModalHook } from './testHooks/SettingsModalHook';
import { UpdateRequiredModal } from './updater/UpdateRequiredModal';
import { UpdaterProvider } from './updater/UpdaterProvider';

/** The root every window renders: its providers, the window chrome and the routed view. */
export function AppRoot() {
  return (
    <div
      data-testid="app-root"
      className="titlebar-offset h-screen select-none overflow-hidden bg-gradient-to-b from-[var(--qx-s1)] to-[var(--qx-s0)] text-[var(--qx-t1)]"
      onContextMenu={(event) => event.preventDefault()}
    >
      <AppErrorBoundary>
        <MainWindowProvider>
          <OpenedWindowsProvider>
            <ModalProvider>
              <AppPropertiesProvider>
                <LoadingProvider>
                  <SessionCoreProvider communityUrl={COMMUNITY_INVITE_URL}>
                    {__KELVARIN_TEST_BUILD__ ? <SessionHook /> : null}
                    <SessionLoginState>
                      <UserSettingsProvider>
                        {__KELVARIN_TEST_BUILD__ ? <SettingsHook /> : null}
                        {__KELVARIN_TEST_BUILD__ ? <SettingsModalHook /> : null}
                        <FavouriteMarketTypesProvider>
                          <CountdownDataProvider>
                            <LogoutTimerProvider>
                              <CustomSoundsProvider>
                                <ServicesProvider>
                                  <ServicesAccount>
                                    <BetStakesProvider>
                                    <MarketDataProviders>
                                    {__KELVARIN_TEST_BUILD__ ? <MarketDataHook /> : null}
                                    <OpenBetsProvider>
                                        {__KELVARIN_TEST_BUILD__ ? <OrdersHook /> : null}
                                        <MarketShortcutsProvider>
                                          <TitleBarProvider>
                                            <UpdaterProvider>
                                              <SharedWidthKeys />
                                              <TitleBar title="Kelvarin" />
                                              <UpdateRequiredModal />
                                              <ToastHost />
                                              <ModalHost />
                                              <EulaGate />
                                              <SessionDeadBanner />
                                              <LoadingOverlay />
                                              <ActionSoundProcessor />
                                              <PlaceWindowOnOpen />
                                              <MarketWindows>
                                                <BrowserDataProviders>
                                                  {__KELVARIN_TEST_BUILD__ ? <BrowserHook /> : null}
                                                  <ChartTimeframesProvider>
                                                    <HomeDataProviders>
                                                      <AppRoutes />
                                                    </HomeDataProviders>
                                                  </ChartTimeframesProvider>
                                                </BrowserDataProviders>
                                              </MarketWindows>
                                            </UpdaterProvider>
                                          </TitleBarProvider>
                                        </MarketShortcutsProvider>
                                    </OpenBetsProvider>
                                    </MarketDataProviders>
                                    </BetStakesProvider>
                                  </ServicesAccount>
                                </ServicesProvider>
                              </CustomSoundsProvider>
                            </LogoutTimerProvider>
                          </CountdownDataProvider>
                        </FavouriteMarketTypesProvider>
                      </UserSettingsProvider>
                    </SessionLoginState>
                  </SessionCoreProvider>
                </LoadingProvider>
              </AppPropertiesProvider>
            </ModalProvider>
          </OpenedWindowsProvider>
        </MainWindowProvider>
      </AppErrorBoundary>
    </div>
  );
}
