import { UserSettingsProvider } from '../storage';
import { AppErrorBoundary } from './error/AppErrorBoundary';
import { AppPropertiesProvider } from './providers/AppProperties';
import { MainWindowProvider } from './providers/MainWindow';
import { OpenedWindowsProvider } from './providers/OpenedWindows';
import { ServicesProvider } from './providers/Services';
import { AppRoutes } from './routes/AppRoutes';
import { UpdateRequiredModal } from './updater/UpdateRequiredModal';
import { UpdaterProvider } from './updater/UpdaterProvider';
import { SettingsHook } from './testHooks/SettingsHook';

/** The root every window renders; the window chrome and overlays join it with their features. */
export function AppRoot() {
  return (
    <AppErrorBoundary>
    <MainWindowProvider>
      <AppPropertiesProvider>
        <OpenedWindowsProvider>
          <UserSettingsProvider>
          {__KELVARIN_TEST_BUILD__ ? <SettingsHook /> : null}
          <ServicesProvider>
          <UpdaterProvider>
          <div data-testid="app-root" className="h-screen select-none overflow-hidden bg-[var(--qx-s1)] text-[var(--qx-t1)]">
            <UpdateRequiredModal />
            <AppRoutes />
          </div>
          </UpdaterProvider>
          </ServicesProvider>
          </UserSettingsProvider>
        </OpenedWindowsProvider>
      </AppPropertiesProvider>
    </MainWindowProvider>
    </AppErrorBoundary>
  );
}
