import { loadBootLanguage } from '../../locales';
import { termsBootSteps } from '../../session';
import { migrationBootSteps, storageBootSteps } from '../../storage';
import {
  currentWindowLabel, getCurrentVersion, installErrorToastMute, installHeapMonitor, logConnEvent, MAIN_WINDOW_LABEL,
} from '../../utils';
import { appReadyDetail } from './appReadyDetail';
import { bootstrapApp } from './bootstrapApp';
import { installGeometryRecorder } from './geometryRecorder';
import { installShortcutGuard } from '../chrome/shortcutGuard';
import { installCloseHandling } from '../close';
import { bootSizes } from './bootSizes';
import { keepFirstFrame } from './firstFrameStart';
import { launchIsRecovery } from './launch';
import { dropSystemUiWhereMissing } from './systemUiFont';
import { shellWindow } from './windowControl';

const nextFrames = (report: () => void) => requestAnimationFrame(() => requestAnimationFrame(report));
const afterFirstPaint = (report: () => void) =>
  nextFrames(() => {
    report();
    keepFirstFrame(logConnEvent);
  });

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
  return bootstrapApp({
    label,
    window: shellWindow,
    sizes: bootSizes,
    log: logConnEvent,
    languageReady,
    installGeometryRecorder: () => installGeometryRecorder(label, shellWindow, bootSizes),
    storageSteps: storageBootSteps,
    // The terms steps read the version the migrations last ran for, before they record this one.
    migrationSteps: [...termsBootSteps, ...migrationBootSteps],
    getVersion: getCurrentVersion,
    launchIsRecovery,
    render,
    afterPaint: afterFirstPaint,
    rootChildCount: () => document.getElementById('root')?.childElementCount ?? null,
    now: () => performance.now(),
  });
}
