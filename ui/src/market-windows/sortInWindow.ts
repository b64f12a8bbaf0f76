import { findWindowSlotX } from '../app/chrome/windowSlot';
import { currentWindowLabel } from '../shell';
import { invoke, MAIN_WINDOW_LABEL } from '../utils';

const FALLBACK_WIDTH = 288;

interface Monitor {
  scaleFactor?: number;
  position?: { x: number; y: number };
  size?: { width: number; height: number };
  workArea?: { position: { x: number; y: number }; size: { width: number; height: number } };
}

async function otherWindowSpans(own: string, scale: number) {
  const labels = await invoke<string[]>('plugin:window|get_all_windows');
  const spans = await Promise.all(
    labels
      .filter((label) => label !== own && label !== MAIN_WINDOW_LABEL)
      .map(async (label) => {
        if (await invoke<boolean>('plugin:window|is_minimized', { label })) return null;
        const [position, size] = await Promise.all([
          invoke<{ x: number; y: number }>('plugin:window|outer_position', { label }),
          invoke<{ width: number; height: number }>('plugin:window|outer_size', { label }),
        ]);
        return { x: position.x / scale, width: size.width / scale };
      }),
  );
  return spans.filter((span) => span !== null);
}

/** Moves a window other than "main" to the free place beside the others, at the top of the work area. */
export async function sortInWindow({ width, keepY = false }: { width?: number; keepY?: boolean } = {}): Promise<void> {
  const own = currentWindowLabel();
  if (!own || own === MAIN_WINDOW_LABEL) return;
  try {
    const monitor = await invoke<Monitor | null>('plugin:window|current_monitor');
    if (!monitor) {
      console.log('Monitor information could not be retrieved.');
      return;
    }
    const scale = monitor.scaleFactor && monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
    const area = monitor.workArea ?? { position: monitor.position ?? { x: 0, y: 0 }, size: monitor.size ?? { width: 0, height: 0 } };
    const areaLeft = area.position.x / scale;
    const areaTop = area.position.y / scale;
    const areaRight = areaLeft + area.size.width / scale;
    const outer = await invoke<{ width: number }>('plugin:window|outer_size').catch(() => null);
    const ownWidth = width ?? (outer ? outer.width / scale : FALLBACK_WIDTH);
    const windows = await otherWindowSpans(own, scale);
    const x = windows.length ? findWindowSlotX({ windows, areaLeft, areaRight, width: ownWidth }) : areaLeft;
    const y = keepY ? (await invoke<{ y: number }>('plugin:window|outer_position')).y / scale : areaTop;
    await invoke('plugin:window|set_position', { value: { type: 'Logical', x, y } });
  } catch (error) {
    console.error('Error in sortInWindow function:', error);
  }
}
