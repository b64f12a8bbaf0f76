import { loadBootLanguage } from '../../locales';
import { termsBootSteps } from '../../session';
import { migrationBootSteps, storageBootSteps } from '../../storage';
import {
  currentWindowLabel, getCurrentVersion, installErrorToastMute, installHeapMonitor, invoke, logConnEvent, MAIN_WINDOW_LABEL,
} from '../../utils';
import { appReadyDetail } from './appReadyDetail';
import { bootstrapApp } from './bootstrapApp';
import { installGeometryRecorder } from './geometryRecorder';
import { installShortcutGuard } from '../chrome/shortcutGuard';
import { installCloseHandling } from '../close';
import { failableSizeStore } from '../testHooks/failableSizeStore';
import { sharedSizeStore } from './sizeStore';
import { dropSystemUiWhereMissing } from './systemUiFont';
import { shellWindow } from './windowControl';

const nextFrames = (report: () => void) => requestAnimationFrame(() => requestAnimationFrame(report));

/** Everything a page does before its root exists, in the order the windows rely on. */
export function startPage(render: () => void): Promise<void> {
  // Before any text is styled, so every text style asks fontconfig only for what it can find.
  dropSystemUiWhereMissing();
  const languageReady = loadBootLanguage();
  const label = currentWindowLabel() ?? MAIN_WINDOW_LABEL;
  installShortcutGuard();
  installErrorToastMute();
  if (label === MAIN_WINDOW_LABEL) {
    logConnEvent('app-ready', appReadyDetail(navigator.userAgent, window.screen, window.devicePixelRatio));
  }
  installHeapMonitor({ label, log: logConnEvent });
  installCloseHandling().catch((error: unknown) => console.error('install close handling failed', error));
  const sizes = __KELVARIN_TEST_BUILD__ ? failableSizeStore(sharedSizeStore) : sharedSizeStore;
  return bootstrapApp({
    label,
    window: shellWindow,
    sizes,
    log: logConnEvent,
    languageReady,
    installGeometryRecorder: () => installGeometryRecorder(label, shellWindow, sizes),
    storageSteps: storageBootSteps,
    // The terms steps read the version the migrations last ran for, before they record this one.
    migrationSteps: [...termsBootSteps, ...migrationBootSteps],
    getVersion: getCurrentVersion,
    launchIsRecovery: () => invoke<boolean>('launch_is_recovery').then((answer) => answer === true),
    render,
    afterPaint: nextFrames,
    rootChildCount: () => document.getElementById('root')?.childElementCount ?? null,
    now: () => performance.now(),
  });
}
