import { useEffect, useState } from 'react';
import { createHashRouter, RouterProvider } from 'react-router';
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

export function AppRoutes() {
  const { currentWindow, isMainWindow } = useMainWindow();
  const { loggedIn } = useLoginState();
  const [router] = useState(() => {
    openingHash(currentWindow, loggedIn);
    // Only a WebDriver-controlled page sets this, and only test builds allow automation.
    return createHashRouter(routeTable({ withKitGallery: navigator.webdriver === true }));
  });
  useEffect(() => {
    if (!isMainWindow || recoveryChecked) return;
    recoveryChecked = true;
    reportRecovery();
  }, [isMainWindow]);
  return <RouterProvider router={router} />;
}
