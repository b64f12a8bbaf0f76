import { useSyncExternalStore } from 'react';

export type CardSize = 'small' | 'medium';

/** "small" below 400 px; a window under 100 px either way is mid-resize and changes nothing. */
export function cardSizeFor(width: number, height: number, previous: CardSize): CardSize {
  if (width < 100 || height < 100) return previous;
  return width < 400 ? 'small' : 'medium';
}

let current: CardSize = typeof window === 'undefined' ? 'medium' : cardSizeFor(window.innerWidth, window.innerHeight, 'medium');
const listeners = new Set<() => void>();

function subscribe(listener: () => void) {
  if (listeners.size === 0) window.addEventListener('resize', onResize);
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
    if (listeners.size === 0) window.removeEventListener('resize', onResize);
  };
}

function onResize() {
  const next = cardSizeFor(window.innerWidth, window.innerHeight, current);
  if (next === current) return;
  current = next;
  for (const listener of listeners) listener();
}

/** The card size every row of the window shares. */
export const useCardSize = (): CardSize => useSyncExternalStore(subscribe, () => current);
