import { currentWindowLabel, MAIN_WINDOW_LABEL } from '../../utils';
import type { BootLog } from './bootstrapApp';
import { restoreMainSize } from './bootstrapApp';
import { bootSizes } from './bootSizes';
import {
  captureFrame, FIRST_FRAME_KEY, frameFingerprint, MAX_FIRST_FRAME_CHARS, readStoredFrame, showFrame, takeOverFrame,
  type FrameMarkup,
} from './firstFrame';
import { entryFrameInputs } from './entryFrameInputs';
import { launchIsRecovery } from './launch';
import { watchStorageReads, type StorageReads } from './storageReads';
import { shellWindow } from './windowControl';

const ENTRY_HASH = '#/entry';
// The bundle's name carries a hash of its code and of the chunks it loads, so a frame of another
// build never matches.
const BUILD = import.meta.url;
const STAND_IN_PAINT_WAIT_MS = 100;

// The entry page also follows the system's languages and whether the machine is online.
const environment = () => `${(navigator.languages ?? [navigator.language]).join(',')} ${navigator.onLine ? 'online' : 'offline'}`;
const rootElement = () => document.getElementById('root');

/** This page's start: the reads it is watching and the stand-in it showed, if any. */
let reads: StorageReads | null = null;
let shown: FrameMarkup | null = null;
/** The page's clock when the stand-in's paint was waited for. */
let shownPaintedAt = 0;

function storedFrameThatHolds(): FrameMarkup | null {
  const stored = readStoredFrame(localStorage.getItem(FIRST_FRAME_KEY));
  if (stored === null || stored.build !== BUILD) return null;
  const inputs = entryFrameInputs(stored.keys.map((key) => [key, localStorage.getItem(key)] as const), FIRST_FRAME_KEY);
  return frameFingerprint(BUILD, environment(), inputs) === stored.fingerprint ? stored.frame : null;
}

// The main window opening at its entry page, not reloaded: a reload may come while a session lives
// in the shell, and the relaunch after a crash opens where the trader was.
function opensAtEntry(): boolean {
  const navigation = performance.getEntriesByType('navigation')[0] as PerformanceNavigationTiming | undefined;
  const { hash } = window.location;
  return navigation?.type !== 'reload' && (hash === '' || hash === '#/' || hash === ENTRY_HASH);
}

const nextPaint = () =>
  new Promise<void>((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
    // A page not yet on screen may be given no animation frames.
    setTimeout(resolve, STAND_IN_PAINT_WAIT_MS);
  });

/**
 * Before the page's scripts load: the main window shows the frame its entry page drew at an earlier
 * start, where everything that frame was drawn from is as it was then, and is shown at its saved
 * size at once. From here the window's storage reads are watched until its first paint.
 */
export async function showFirstFrame(): Promise<void> {
  if ((currentWindowLabel() ?? MAIN_WINDOW_LABEL) !== MAIN_WINDOW_LABEL) return;
  const root = rootElement();
  const frame = root && opensAtEntry() ? storedFrameThatHolds() : null;
  reads = watchStorageReads(localStorage);
  if (!root || !frame || (await launchIsRecovery().catch(() => true))) return;
  showFrame(document, root, frame);
  shown = frame;
  await restoreMainSize({ sizes: bootSizes, window: shellWindow });
  await shellWindow.show().catch((error: unknown) => console.error('show window failed', error));
  await nextPaint();
  shownPaintedAt = performance.now();
}

/** The page's first commit has replaced the stand-in's root: its layers go too. */
export function takeOverFirstFrame(): void {
  const root = rootElement();
  if (shown && root) takeOverFrame(document, root);
}

function keep(frame: FrameMarkup, watched: StorageReads): boolean {
  const inputs = entryFrameInputs(watched.inputs(), FIRST_FRAME_KEY);
  const text = JSON.stringify({
    build: BUILD,
    keys: inputs.map(([key]) => key),
    fingerprint: frameFingerprint(BUILD, environment(), inputs),
    frame,
  });
  try {
    if (text.length > MAX_FIRST_FRAME_CHARS) {
      localStorage.removeItem(FIRST_FRAME_KEY);
      return false;
    }
    if (localStorage.getItem(FIRST_FRAME_KEY) !== text) localStorage.setItem(FIRST_FRAME_KEY, text);
    return true;
  } catch (error) {
    console.warn('first frame not kept', error);
    return false;
  }
}

/**
 * After the main window's first paint: the entry page's frame is kept for the next start, with
 * what it was drawn from. The line says whether a stand-in was shown and drew the same frame.
 */
export function keepFirstFrame(log: BootLog): void {
  const watched = reads;
  const root = rootElement();
  if (!watched || !root) return;
  watched.stop();
  reads = null;
  const atEntry = window.location.hash === ENTRY_HASH;
  const frame = atEntry ? captureFrame(document, root) : null;
  const same = shown === null || frame === null ? '-' : JSON.stringify(frame) === JSON.stringify(shown) ? 'yes' : 'no';
  const kept = frame !== null && keep(frame, watched);
  const shownDetail = shown ? `yes painted=${Math.round(shownPaintedAt)}` : 'no';
  log('first-frame', `shown=${shownDetail} same=${same} kept=${kept ? 'yes' : 'no'}`);
}
