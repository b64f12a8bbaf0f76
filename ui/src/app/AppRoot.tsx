import { UserSettingsProvider } from '../storage';
import { AppPropertiesProvider } from './providers/AppProperties';
import { MainWindowProvider } from './providers/MainWindow';
import { OpenedWindowsProvider } from './providers/OpenedWindows';
import { ServicesProvider } from './providers/Services';
import { AppRoutes } from './routes/AppRoutes';
import { SettingsHook } from './testHooks/SettingsHook';

/** The root every window renders; the window chrome and overlays join it with their features. */
export function AppRoot() {
  return (
    <MainWindowProvider>
      <AppPropertiesProvider>
        <OpenedWindowsProvider>
          <UserSettingsProvider>
          {__KELVARIN_TEST_BUILD__ ? <SettingsHook /> : null}
          <ServicesProvider>
          <div data-testid="app-root" className="h-screen select-none overflow-hidden bg-[var(--qx-s1)] text-[var(--qx-t1)]">
            <AppRoutes />
          </div>
          </ServicesProvider>
          </UserSettingsProvider>
        </OpenedWindowsProvider>
      </AppPropertiesProvider>
    </MainWindowProvider>
  );
}
