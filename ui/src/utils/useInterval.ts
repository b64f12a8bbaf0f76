import { useEffect, useRef } from 'react';
import { clearInterval, setInterval } from 'worker-timers';

/** Runs the latest callback every `delay` ms on worker timers, which hidden windows do not throttle. */
export function useInterval(callback: () => void, delay: number | null): void {
  const latest = useRef(callback);
  latest.current = callback;
  useEffect(() => {
    if (delay === null) return undefined;
    const id = setInterval(() => latest.current(), delay);
    return () => clearInterval(id);
  }, [delay]);
}

export function isUndockMode(settings: { global?: { undockMode?: boolean } } | null | undefined): boolean {
  return settings?.global?.undockMode !== false;
}
