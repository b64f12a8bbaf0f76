import { i18n } from '../locales';
import { isMarketViewWindowLabel, readStorage } from '../storage';
import { logConnEvent } from '../utils/native';
import { marketIdFromLabel } from '../utils/markets';
import { toast } from 'react-toastify';
import { ladderTileSetting } from './ladderTiling';
import { readPositiveNumber } from './windowGeometry';
import { reportWindowCreateFailed } from './windowCreateFailed';
import { bridgeWindowShell, type MonitorInfo, type WindowHandle, type WindowShell } from './windowShell';
import { windowSettings, type WindowSettings } from './windowSettings';
import { DEFAULT_WINDOW_WIDTH } from './windowWidths';

export interface OpenWindowOptions {
  readonly title?: string;
  readonly width?: number;
  readonly height?: number;
  readonly url?: string;
  readonly sortInWindowOnOpen?: boolean;
  readonly alwaysOnTop?: boolean;
}

export const PENDING_OPEN_MS = 20_000;
export const CREATE_WAIT_MS = 10_000;
export const RACE_LOOKUP_MS = 2000;
export const OPEN_FAILED_TOAST_MS = 5000;
const ERROR_TEXT_LIMIT = 120;
const FALLBACK_SCREEN = { width: 1920, height: 800 };
const TASKBAR_ALLOWANCE = 48;

export const BROWSER_ARGS =
  '--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection --disable-background-timer-throttling ' +
  '--disable-renderer-backgrounding --disable-backgrounding-occluded-windows --autoplay-policy=no-user-gesture-required';

export interface WindowOpenerDeps {
  readonly shell: WindowShell;
  readonly settings: () => WindowSettings;
  readonly readStored: (key: string) => unknown;
  readonly log: (event: string, detail: string) => void;
  readonly warn: (text: string, autoCloseMs: number) => void;
  readonly isMac?: boolean;
}

export type CreateOutcome = 'exists' | 'failed';

const timeout = <T>(ms: number, value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), ms));

export function errorTextOf(error: unknown): string {
  let text: string;
  if (typeof error === 'string') text = error;
  else if (error instanceof Error && error.message) text = error.message;
  else if (typeof (error as { message?: unknown })?.message === 'string') text = (error as { message: string }).message;
  else {
    try {
      text = JSON.stringify(error) ?? 'unknown';
    } catch {
      text = 'unknown';
    }
  }
  return (text || 'unknown').slice(0, ERROR_TEXT_LIMIT);
}

interface Area {
  readonly left: number;
  readonly top: number;
  readonly width: number | null;
  readonly height: number | null;
  readonly screenWidth: number;
  readonly screenHeight: number;
}

function areaOf(monitor: MonitorInfo | null): Area {
  const scale = monitor?.scaleFactor && monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
  const logical = (n: number | undefined) => (Number.isFinite(n) ? Math.floor((n as number) / scale) : null);
  const work = monitor?.workArea;
  return {
    left: logical(work?.position.x) ?? 0,
    top: logical(work?.position.y) ?? 0,
    width: logical(work?.size.width),
    height: logical(work?.size.height),
    screenWidth: logical(monitor?.size?.width) ?? FALLBACK_SCREEN.width,
    screenHeight: logical(monitor?.size?.height) ?? FALLBACK_SCREEN.height,
  };
}

function defaultUrl(label: string, tile: boolean): string {
  const query = `?ladderTile=${tile ? 1 : 0}`;
  if (label.includes('::::')) return `index.html/#/singleLadder${query}`;
  if (isMarketViewWindowLabel(label)) return `index.html/#/marketView${query}`;
  return 'index.html/#/home';
}

/** The one way windows other than "main" are made; a second call for a label shares the first. */
export function createWindowOpener(deps: WindowOpenerDeps) {
  const inFlight = new Map<string, Promise<WindowHandle | undefined>>();

  async function reportFailure(label: string, error: unknown): Promise<CreateOutcome> {
    const text = errorTextOf(error);
    const exists = await Promise.race([
      deps.shell.labels().then((labels) => labels.includes(label), () => false),
      timeout(RACE_LOOKUP_MS, false),
    ]);
    if (exists || /already exists/i.test(text)) {
      deps.log('window-create-raced', `label=${label}`);
      await deps.shell.focus(label).catch(() => undefined);
      return 'exists';
    }
    deps.log('window-create-failed', `label=${label} err=${text}`);
    deps.warn(i18n.t('shared.windowOpenFailed'), OPEN_FAILED_TOAST_MS);
    if (isMarketViewWindowLabel(label)) reportWindowCreateFailed({ marketId: marketIdFromLabel(label), label }, deps.log);
    return 'failed';
  }

  function windowOptions(label: string, options: OpenWindowOptions, area: Area): Record<string, unknown> {
    const settings = deps.settings();
    const width = options.width ?? DEFAULT_WINDOW_WIDTH;
    let height = area.height !== null ? Math.min(area.height, area.screenHeight) : area.screenHeight - TASKBAR_ALLOWANCE;
    let y = area.top;
    if (settings.global.saveVerticalSizeOnOpen === true) {
      const stored = deps.readStored('nonMainWindowVertical') as { y?: unknown; height?: unknown } | null;
      const storedHeight = readPositiveNumber(stored?.height);
      if (storedHeight !== undefined) height = storedHeight;
      if (typeof stored?.y === 'number' && Number.isFinite(stored.y)) y = stored.y;
    }
    const asked = readPositiveNumber(options.height);
    if (asked !== undefined) height = Math.round(asked);
    const x = options.sortInWindowOnOpen === false
      ? area.left + Math.floor(((area.width ?? area.screenWidth) - width) / 2)
      : undefined;
    return {
      label,
      url: options.url ?? defaultUrl(label, ladderTileSetting(settings)),
      width,
      height,
      ...(x === undefined ? {} : { x }),
      y,
      preventOverflow: true,
      alwaysOnTop: options.alwaysOnTop === true,
      skipTaskbar: false,
      title: options.title || label,
      decorations: deps.isMac === true,
      titleBarStyle: 'overlay',
      hiddenTitle: true,
      transparent: false,
      backgroundColor: '#57534e',
      acceptFirstMouse: true,
      devtools: false,
      additionalBrowserArgs: BROWSER_ARGS,
    };
  }

  async function open(label: string, options: OpenWindowOptions): Promise<WindowHandle | undefined> {
    const handle = deps.shell.handle(label);
    const labels = await deps.shell.labels().catch(() => [] as readonly string[]);
    if (labels.includes(label)) {
      await deps.shell.focus(label).catch(() => undefined);
      return handle;
    }
    const monitor = await deps.shell.currentMonitor().catch(() => null);
    const created = deps.shell.create(windowOptions(label, options, areaOf(monitor))).then(
      () => ({ ok: true as const }),
      (error: unknown) => ({ ok: false as const, error }),
    );
    const settled = await Promise.race([created, timeout(CREATE_WAIT_MS, { ok: true as const })]);
    if (settled.ok) return handle;
    // A window that lost a race to another creation is still there to use; a failed one is not.
    return (await reportFailure(label, settled.error)) === 'exists' ? handle : undefined;
  }

  function openWindow(label: string, options: OpenWindowOptions = {}): Promise<WindowHandle | undefined> {
    const pending = inFlight.get(label);
    if (pending) return pending;
    let expiry: ReturnType<typeof setTimeout> | undefined;
    const forget = () => {
      clearTimeout(expiry);
      if (inFlight.get(label) === promise) inFlight.delete(label);
    };
    const promise = open(label, options).finally(forget);
    inFlight.set(label, promise);
    expiry = setTimeout(forget, PENDING_OPEN_MS);
    return promise;
  }

  return { openWindow };
}

export const { openWindow } = createWindowOpener({
  shell: bridgeWindowShell,
  settings: () => windowSettings(),
  readStored: (key) => readStorage<unknown>(key, null),
  log: logConnEvent,
  warn: (text, autoClose) => void toast.warning(text, { autoClose }),
  isMac: typeof navigator !== 'undefined' && /Mac/i.test(navigator.platform),
});
