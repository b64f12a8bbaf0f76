import { useSyncExternalStore } from 'react';

const AGE_TICK_MS = 1000;
const listeners = new Set<() => void>();
let timer: ReturnType<typeof setInterval> | null = null;
let now = Date.now();

function subscribe(listener: () => void) {
  listeners.add(listener);
  if (timer === null) {
    now = Date.now();
    timer = setInterval(() => {
      now = Date.now();
      for (const each of [...listeners]) each();
    }, AGE_TICK_MS);
  }
  return () => {
    listeners.delete(listener);
    // One timer for every age on screen, running only while one is shown.
    if (listeners.size === 0 && timer !== null) {
      clearInterval(timer);
      timer = null;
    }
  };
}

/** The time the bet ages on screen are measured against, moved once a second. */
export const useAgeClock = (): number => useSyncExternalStore(subscribe, () => now, () => now);
