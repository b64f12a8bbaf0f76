import { currentWindowLabel, invoke, MAIN_WINDOW_LABEL } from '../utils';

const MIN_MAIN_WIDTH = 1024;

/** Widens the main window to at least 1024 logical pixels; other windows keep their size. */
export async function expandWindowToMonitor(): Promise<void> {
  if (currentWindowLabel() !== MAIN_WINDOW_LABEL) return;
  try {
    const size = await invoke<{ width: number; height: number }>('plugin:window|inner_size');
    const monitor = await invoke<{ scaleFactor?: number } | null>('plugin:window|current_monitor');
    const scale = typeof monitor?.scaleFactor === 'number' && monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
    if (size.width / scale >= MIN_MAIN_WIDTH) return;
    await invoke('plugin:window|set_size', { value: { type: 'Logical', width: MIN_MAIN_WIDTH, height: size.height / scale } });
  } catch (error) {
    console.error('Failed to expand window:', error);
  }
}
