import { invoke, listen } from '../../utils';
import { clampWindowToWorkArea } from '../chrome/workArea';

export interface Size {
  readonly width: number;
  readonly height: number;
}

/** The calls the bootstrap makes on its own window. */
export interface WindowControl {
  setLogicalSize(size: Size): Promise<void>;
  show(): Promise<void>;
  innerSize(): Promise<Size>;
  outerPosition(): Promise<{ x: number; y: number }>;
  monitorScale(): Promise<number | null>;
  onResize(handler: () => void): Promise<unknown>;
  onMove(handler: () => void): Promise<unknown>;
}

export const shellWindow: WindowControl = {
  setLogicalSize: async ({ width, height }) => {
    await invoke('plugin:window|set_size', { value: { type: 'Logical', width, height } });
  },
  // A window restored to a size or place that no longer fits the screen is brought back first.
  show: async () => {
    await clampWindowToWorkArea();
    await invoke('plugin:window|show');
  },
  innerSize: () => invoke<Size>('plugin:window|inner_size'),
  outerPosition: () => invoke<{ x: number; y: number }>('plugin:window|outer_position'),
  monitorScale: async () => {
    const monitor = await invoke<{ scaleFactor?: number } | null>('plugin:window|current_monitor');
    return typeof monitor?.scaleFactor === 'number' && monitor.scaleFactor > 0 ? monitor.scaleFactor : null;
  },
  onResize: (handler) => listen('shell://resize', handler),
  onMove: (handler) => listen('shell://move', handler),
};
