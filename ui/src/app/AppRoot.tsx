import { AppErrorBoundary } from './error/AppErrorBoundary';
import { AppPropertiesProvider } from './providers/AppProperties';
import { MainWindowProvider } from './providers/MainWindow';
import { OpenedWindowsProvider } from './providers/OpenedWindows';
import { ServicesProvider } from './providers/Services';
import { AppRoutes } from './routes/AppRoutes';
import { UpdateRequiredModal } from './updater/UpdateRequiredModal';
import { UpdaterProvider } from './updater/UpdaterProvider';

/** The root every window renders; the window chrome and overlays join it with their features. */
export function AppRoot() {
  return (
    <AppErrorBoundary>
    <MainWindowProvider>
      <AppPropertiesProvider>
        <OpenedWindowsProvider>
          <ServicesProvider>
          <UpdaterProvider>
          <div data-testid="app-root" className="h-screen select-none overflow-hidden bg-[var(--qx-s1)] text-[var(--qx-t1)]">
            <UpdateRequiredModal />
            <AppRoutes />
          </div>
          </UpdaterProvider>
          </ServicesProvider>
        </OpenedWindowsProvider>
      </AppPropertiesProvider>
    </MainWindowProvider>
    </AppErrorBoundary>
  );
}
