import { invoke } from '../../shell';
import type { MonitorInfo } from '../windowShell';
import { oneResizeAtATime, ownLogicalSize, setOwnLogicalSize } from './ownWindowSize';
import { createWindowFit } from './windowFit';

export const shellWindowFit = createWindowFit({
  size: ownLogicalSize,
  workAreaHeight: async () => {
    const monitor = await invoke<MonitorInfo | null>('plugin:window|current_monitor');
    const scale = monitor?.scaleFactor && monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
    const height = monitor?.workArea?.size.height;
    return typeof height === 'number' && height > 0 ? height / scale : null;
  },
  setSize: setOwnLogicalSize,
  oneResizeAtATime,
});
