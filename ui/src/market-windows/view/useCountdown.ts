import { useEffect, useState } from 'react';
import { countdownText } from './infoBarModel';

/** The countdown to a start time, refreshed every second; null once it has passed. */
export function useCountdown(startTime: unknown, running: boolean) {
  const start = typeof startTime === 'string' || typeof startTime === 'number' ? new Date(startTime).getTime() : NaN;
  const [now, setNow] = useState(() => Date.now());
  const active = running && Number.isFinite(start) && start > now;
  useEffect(() => {
    if (!active) return undefined;
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, [active]);
  return active ? countdownText(start - now) : null;
}
