import { useEffect, useState } from 'react';
import { createHashRouter, RouterProvider } from 'react-router';
import { useMainWindow } from '../providers/MainWindow';
import { initialPath } from './initialPath';
import { reportRecovery } from './recovery';
import { routeTable } from './routeTable';

let recoveryChecked = false;

function openingHash(label: string): void {
  const path = initialPath(label);
  if (path !== '/' && (window.location.hash === '' || window.location.hash === '#/')) window.location.hash = `#${path}`;
}

export function AppRoutes() {
  const { currentWindow, isMainWindow } = useMainWindow();
  const [router] = useState(() => {
    openingHash(currentWindow);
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
