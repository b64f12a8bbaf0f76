import { useSyncExternalStore } from 'react';

/** Settings rows lay out narrow below this window width. */
export const NARROW_SETTINGS_WIDTH = 880;

const viewportWidthListeners = new Set<() => void>();
let viewportWidth = typeof window === 'undefined' ? 0 : window.innerWidth;

const onResize = () => {
  viewportWidth = window.innerWidth;
  for (const listener of viewportWidthListeners) listener();
};

// One resize listener for every subscriber, there only while someone listens.
function subscribe(listener: () => void): () => void {
  if (viewportWidthListeners.size === 0) {
    viewportWidth = window.innerWidth;
    window.addEventListener('resize', onResize);
  }
  viewportWidthListeners.add(listener);
  return () => {
    viewportWidthListeners.delete(listener);
    if (viewportWidthListeners.size === 0) window.removeEventListener('resize', onResize);
  };
}

/** The window's inner width, followed on resize. */
export function useViewportWidth(): number {
  return useSyncExternalStore(subscribe, () => viewportWidth);
}
