import { AppPropertiesProvider } from './providers/AppProperties';
import { MainWindowProvider } from './providers/MainWindow';
import { OpenedWindowsProvider } from './providers/OpenedWindows';
import { ServicesProvider } from './providers/Services';
import { AppRoutes } from './routes/AppRoutes';

/** The root every window renders; the window chrome and overlays join it with their features. */
export function AppRoot() {
  return (
    <MainWindowProvider>
      <AppPropertiesProvider>
        <OpenedWindowsProvider>
          <ServicesProvider>
          <div data-testid="app-root" className="h-screen select-none overflow-hidden bg-[var(--qx-s1)] text-[var(--qx-t1)]">
            <AppRoutes />
          </div>
          </ServicesProvider>
        </OpenedWindowsProvider>
      </AppPropertiesProvider>
    </MainWindowProvider>
  );
}
