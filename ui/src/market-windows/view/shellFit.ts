import { invoke } from '../../shell';
import type { MonitorInfo } from '../windowShell';
import { createWindowFit } from './windowFit';

let selfResize = false;

/** Whether the last resize was the view's own; reading it clears it. */
export const takeSelfResize = () => {
  const mine = selfResize;
  selfResize = false;
  return mine;
};

async function factor(): Promise<number> {
  const value = await invoke<number>('plugin:window|scale_factor').catch(() => 1);
  return typeof value === 'number' && value > 0 ? value : 1;
}

export const shellWindowFit = createWindowFit({
  size: async () => {
    const [size, scale] = await Promise.all([invoke<{ width: number; height: number }>('plugin:window|inner_size'), factor()]);
    return { width: Math.round(size.width / scale), height: Math.round(size.height / scale) };
  },
  workAreaHeight: async () => {
    const monitor = await invoke<MonitorInfo | null>('plugin:window|current_monitor');
    const scale = monitor?.scaleFactor && monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
    const height = monitor?.workArea?.size.height;
    return typeof height === 'number' && height > 0 ? height / scale : null;
  },
  setSize: async ({ width, height }) => void (await invoke('plugin:window|set_size', { value: { type: 'Logical', width, height } })),
  markSelfResize: () => {
    selfResize = true;
  },
});
