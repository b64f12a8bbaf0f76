import type { SizeStore } from './sizeStore';
import type { Size, WindowControl } from './windowControl';

export const MAIN_MIN_WIDTH = 380;
export const MAIN_MIN_HEIGHT = 650;
const SETTLE_MS = 300;

interface GeometrySettings {
  global?: { saveVerticalSizeOnOpen?: boolean; sortInWindowOnOpen?: boolean };
}

function readSettings(): GeometrySettings {
  try {
    return (JSON.parse(localStorage.getItem('settings') ?? '{}') as GeometrySettings) ?? {};
  } catch {
    return {};
  }
}

const logical = (value: number, scale: number) => Math.round(value / scale);

async function persistMain(win: WindowControl, store: SizeStore): Promise<void> {
  const [size, scale] = await Promise.all([win.innerSize(), win.monitorScale()]);
  const width = logical(size.width, scale ?? 1);
  const height = logical(size.height, scale ?? 1);
  if (width >= MAIN_MIN_WIDTH && height >= MAIN_MIN_HEIGHT) store.write('mainWindowSize', { width, height });
}

async function persistOther(win: WindowControl, store: SizeStore, label: string, resized: boolean): Promise<void> {
  const global = readSettings().global ?? {};
  const chartsSize = label.includes(':::marketCharts') && global.sortInWindowOnOpen === false;
  const verticalSave = global.saveVerticalSizeOnOpen === true && !chartsSize;
  if (!verticalSave && !(chartsSize && resized)) return;
  const [size, position, scale] = await Promise.all([win.innerSize(), win.outerPosition(), win.monitorScale()]);
  if (chartsSize) {
    if (scale === null || !resized) return;
    const next: Size = { width: logical(size.width, scale), height: logical(size.height, scale) };
    if (next.width < 120 || next.height < 80) return;
    const stored = (await store.read('marketChartsWindowSize')) as Size | null;
    if (stored?.width !== next.width || stored?.height !== next.height) store.write('marketChartsWindowSize', next);
    return;
  }
  const height = logical(size.height, scale ?? 1);
  if (height >= 100) store.write('nonMainWindowVertical', { y: logical(position.y, scale ?? 1), height });
}

/** Remembers window sizes once a resize or move has settled. */
export async function installGeometryRecorder(label: string, win: WindowControl, store: SizeStore): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let resized = false;
  const settle = (wasResize: boolean) => {
    resized ||= wasResize;
    clearTimeout(timer);
    timer = setTimeout(() => {
      const anyResize = resized;
      resized = false;
      const persist = label === 'main' ? persistMain(win, store) : persistOther(win, store, label, anyResize);
      persist.catch((error: unknown) =>
        console.error(label === 'main' ? 'persist main window size failed' : 'persist window geometry failed', error),
      );
    }, SETTLE_MS);
  };
  await win.onResize(() => settle(true));
  if (label !== 'main') await win.onMove(() => settle(false));
}
