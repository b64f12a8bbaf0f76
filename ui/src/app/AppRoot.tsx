import { TitleBarProvider } from '../market-windows';
import { LoadingOverlay, LoadingProvider, ModalHost, ModalProvider, ToastHost } from '../kit';
import { ClockSkewWatcher, CoreProvider, KeepAliveLoop, LogoutTimerProvider } from '../session';
import { SharedWidthKeys, UserSettingsProvider } from '../storage';
import { PlaceWindowOnOpen } from './chrome/placeWindowOnOpen';
import { TitleBar } from './chrome/TitleBar';
import { AppErrorBoundary } from './error/AppErrorBoundary';
import { AppPropertiesProvider } from './providers/AppProperties';
import { MainWindowProvider } from './providers/MainWindow';
import { OpenedWindowsProvider } from './providers/OpenedWindows';
import { ServicesProvider } from './providers/Services';
import { SessionLoginState } from './providers/SessionLoginState';
import { AppRoutes } from './routes/AppRoutes';
import { ShortcutsProvider } from './shortcuts';
import { MarketDataProviders } from './providers/MarketData';
import { MarketDataHook } from './testHooks/MarketDataHook';
import { SessionHook } from './testHooks/SessionHook';
import { SettingsHook } from './testHooks/SettingsHook';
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
                  <CoreProvider>
                    {__KELVARIN_TEST_BUILD__ ? <SessionHook /> : null}
                    <SessionLoginState>
                      <UserSettingsProvider>
                        {__KELVARIN_TEST_BUILD__ ? <SettingsHook /> : null}
                        <LogoutTimerProvider>
                          <ServicesProvider>
                            <MarketDataProviders>
                            {__KELVARIN_TEST_BUILD__ ? <MarketDataHook /> : null}
                            <KeepAliveLoop />
                            <ClockSkewWatcher />
                            <ShortcutsProvider>
                              <TitleBarProvider>
                                <UpdaterProvider>
                                  <SharedWidthKeys />
                                  <TitleBar title="Kelvarin" />
                                  <UpdateRequiredModal />
                                  <ToastHost />
                                  <ModalHost />
                                  <LoadingOverlay />
                                  <PlaceWindowOnOpen />
                                  <AppRoutes />
                                </UpdaterProvider>
                              </TitleBarProvider>
                            </ShortcutsProvider>
                            </MarketDataProviders>
                          </ServicesProvider>
                        </LogoutTimerProvider>
                      </UserSettingsProvider>
                    </SessionLoginState>
                  </CoreProvider>
                </LoadingProvider>
              </AppPropertiesProvider>
            </ModalProvider>
          </OpenedWindowsProvider>
        </MainWindowProvider>
      </AppErrorBoundary>
    </div>
  );
}
