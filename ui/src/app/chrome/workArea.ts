import { invoke } from '../../utils';

export interface Rect {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

/** The window's size limited to the work area, then moved so it starts and ends inside it. */
export function fitIntoWorkArea(window: Rect, area: Rect): Rect {
  const width = Math.min(window.width, area.width);
  const height = Math.min(window.height, area.height);
  const x = Math.min(Math.max(window.x, area.x), area.x + area.width - width);
  const y = Math.min(Math.max(window.y, area.y), area.y + area.height - height);
  return { x, y, width, height };
}

const moved = (a: number, b: number) => Math.abs(a - b) > 0.5;

interface PhysicalRect {
  position?: { x?: number; y?: number };
  size?: { width?: number; height?: number };
}

interface MonitorInfo {
  scaleFactor?: number;
  workArea?: PhysicalRect;
}

/** Logical work area of the window's monitor, or null when the shell reports none. */
export async function currentWorkArea(): Promise<Rect | null> {
  const monitor = await invoke<MonitorInfo | null>('plugin:window|current_monitor');
  const scale = monitor?.scaleFactor && monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
  const size = monitor?.workArea?.size;
  if (!size || typeof size.width !== 'number' || typeof size.height !== 'number') return null;
  const position = monitor.workArea?.position ?? {};
  return {
    x: (position.x ?? 0) / scale,
    y: (position.y ?? 0) / scale,
    width: size.width / scale,
    height: size.height / scale,
  };
}

export async function currentWindowRect(): Promise<Rect> {
  const [size, position, scaleFactor] = await Promise.all([
    invoke<{ width: number; height: number }>('plugin:window|inner_size'),
    invoke<{ x: number; y: number }>('plugin:window|outer_position'),
    invoke<number>('plugin:window|scale_factor'),
  ]);
  const scale = scaleFactor > 0 ? scaleFactor : 1;
  return { x: position.x / scale, y: position.y / scale, width: size.width / scale, height: size.height / scale };
}

/** Fits the current window into its monitor's work area; never throws. */
export async function clampWindowToWorkArea(): Promise<void> {
  try {
    const area = await currentWorkArea();
    if (!area) return;
    const current = await currentWindowRect();
    const fitted = fitIntoWorkArea(current, area);
    if (moved(fitted.width, current.width) || moved(fitted.height, current.height)) {
      await invoke('plugin:window|set_size', { value: { type: 'Logical', width: fitted.width, height: fitted.height } });
    }
    if (moved(fitted.x, current.x) || moved(fitted.y, current.y)) {
      await invoke('plugin:window|set_position', { value: { type: 'Logical', x: fitted.x, y: fitted.y } });
    }
  } catch (error) {
    console.error('[clampWindowToWorkArea] failed', error instanceof Error ? error.message : error);
  }
}
