import { TitleBarProvider } from '../market-windows';
import { PlaceWindowOnOpen } from './chrome/placeWindowOnOpen';
import { TitleBar } from './chrome/TitleBar';
import { AppPropertiesProvider } from './providers/AppProperties';
import { MainWindowProvider } from './providers/MainWindow';
import { OpenedWindowsProvider } from './providers/OpenedWindows';
import { ServicesProvider } from './providers/Services';
import { AppRoutes } from './routes/AppRoutes';
import { ShortcutsProvider } from './shortcuts';

/** The root every window renders: its providers, the window chrome and the routed view. */
export function AppRoot() {
  return (
    <div
      data-testid="app-root"
      className="titlebar-offset h-screen select-none overflow-hidden bg-gradient-to-b from-[var(--qx-s1)] to-[var(--qx-s0)] text-[var(--qx-t1)]"
      onContextMenu={(event) => event.preventDefault()}
    >
      <MainWindowProvider>
        <OpenedWindowsProvider>
          <AppPropertiesProvider>
            <ServicesProvider>
              <ShortcutsProvider>
                <TitleBarProvider>
                  <TitleBar title="Kelvarin" />
                  <PlaceWindowOnOpen />
                  <AppRoutes />
                </TitleBarProvider>
              </ShortcutsProvider>
            </ServicesProvider>
          </AppPropertiesProvider>
        </OpenedWindowsProvider>
      </MainWindowProvider>
    </div>
  );
}
