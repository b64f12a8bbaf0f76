import { useEffect, useRef } from 'react';
import { toast } from 'react-toastify';
import { useTranslator } from '../locales';
import { currentWindowLabel, listen, logConnEvent, MAIN_WINDOW_LABEL, parseEventPayload, useInterval } from '../utils';
import { watchSkew, type ClockSkewTracker, type SkewWatch } from './clockSkew';
import { useCore } from './CoreProvider';
import { clockSkewTracker } from './page';

export const CLOCK_SKEW_STORAGE_KEY = 'clockSkewWarnedAtMs';
const WATCH_EVERY_MS = 30_000;
const STREAM_ALIVE_EVENT = 'stream-alive';

function storedMagnitude(): number | null {
  try {
    const text = window.localStorage.getItem(CLOCK_SKEW_STORAGE_KEY);
    const value = text === null ? Number.NaN : Number(text);
    return Number.isFinite(value) && value > 0 ? value : null;
  } catch {
    return null;
  }
}

function store(magnitude: number | null): void {
  try {
    if (magnitude === null) window.localStorage.removeItem(CLOCK_SKEW_STORAGE_KEY);
    else window.localStorage.setItem(CLOCK_SKEW_STORAGE_KEY, String(magnitude));
  } catch {
    // Without storage the warning may only come again in a later page.
  }
}

/** In "main" while logged in: feeds the stream's latency into the skew estimate and warns once when the clock is two minutes off. */
export function ClockSkewWatcher({ tracker = clockSkewTracker }: { tracker?: ClockSkewTracker }) {
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;
  const { isLoggedIn } = useCore();
  const t = useTranslator();
  const watch = useRef<Omit<SkewWatch, 'storedMagnitude'>>({ loggedTier: null, warned: false });

  useEffect(() => {
    if (!isMain) return undefined;
    let lastLatency: number | undefined;
    const stop = listen(STREAM_ALIVE_EVENT, (event) => {
      if (event.source !== null) return;
      const payload = parseEventPayload<{ latencyMs?: unknown } | null>(event);
      const latency = payload !== null && typeof payload === 'object' ? payload.latencyMs : undefined;
      if (typeof latency !== 'number' || !Number.isFinite(latency) || latency === lastLatency) return;
      lastLatency = latency;
      tracker.sample(latency);
    }).catch(() => () => undefined);
    return () => void stop.then((unlisten) => unlisten());
  }, [isMain, tracker]);

  useInterval(
    () => {
      const step = watchSkew(tracker.estimate(), { ...watch.current, storedMagnitude: storedMagnitude() });
      watch.current = { loggedTier: step.watch.loggedTier, warned: step.watch.warned };
      if (step.log) logConnEvent('clock-skew', step.log);
      if (step.store !== undefined) store(step.store);
      if (step.warning) toast.warning(t(step.warning.key, { amount: step.warning.amount }), { toastId: 'clock-skew', autoClose: 12_000 });
    },
    isMain && isLoggedIn ? WATCH_EVERY_MS : null,
  );
  return null;
}
