import { useEffect, useState } from 'react';
import { HashRouter, useRoutes, type RouteObject } from 'react-router';
import { useLoginState } from '../providers/LoginState';
import { useMainWindow } from '../providers/MainWindow';
import { initialPath } from './initialPath';
import { reportRecovery } from './recovery';
import { routeTable } from './routeTable';

let recoveryChecked = false;

function openingHash(label: string, loggedIn: boolean): void {
  const path = initialPath(label, loggedIn);
  if (path !== '/' && (window.location.hash === '' || window.location.hash === '#/')) window.location.hash = `#${path}`;
}

function RoutedView({ routes }: { routes: RouteObject[] }) {
  return useRoutes(routes);
}

export function AppRoutes() {
  const { currentWindow, isMainWindow } = useMainWindow();
  const { loggedIn } = useLoginState();
  const [routes] = useState(() => {
    openingHash(currentWindow, loggedIn);
    // Only a WebDriver-controlled page sets this, and only test builds allow automation.
    return routeTable({ withKitGallery: navigator.webdriver === true });
  });
  useEffect(() => {
    if (!isMainWindow || recoveryChecked) return;
    recoveryChecked = true;
    reportRecovery();
  }, [isMainWindow]);
  // The declarative router: the data router's loaders, actions and fetchers, unused here, would
  // be a third of the library in the main chunk.
  return (
    <HashRouter>
      <RoutedView routes={routes} />
    </HashRouter>
  );
}
