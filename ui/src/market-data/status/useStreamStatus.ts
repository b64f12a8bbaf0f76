import { useEffect, useRef, useState } from 'react';
import { clearInterval as workerClearInterval, setInterval as workerSetInterval } from 'worker-timers';
import { listenFrom } from '../../shell';
import { currentWindowLabel, parseEventPayload } from '../../utils';
import { createStreamStatusTracker, PENDING_STATUS, statusChanged, type StreamStatus } from './streamStatus';

const MAX_ALIVE_CHARS = 4096;

/** How live the price stream is in this window, refreshed once a second. */
export function useStreamStatus(): StreamStatus {
  const [status, setStatus] = useState<StreamStatus>(PENDING_STATUS);
  const shown = useRef(status);
  useEffect(() => {
    const tracker = createStreamStatusTracker(Date.now());
    const label = currentWindowLabel();
    const stops: (() => void)[] = [];
    let gone = false;
    const hear = (event: string, handler: (payload: unknown, target: string | null) => void) =>
      listenFrom<unknown>(event, [null], (e) => handler(e.payload, e.target)).then(
        (stop) => (gone ? stop() : stops.push(stop)),
        () => undefined,
      );
    // A batch for every window (no target) counts as much as one for this window.
    void hear('stream-data', (payload, target) => {
      if (target !== null && target !== label) return;
      tracker.batch(typeof payload === 'string' ? payload : JSON.stringify(payload) ?? '', Date.now());
    });
    void hear('stream-alive', (payload) => {
      if (typeof payload === 'string' && payload.length > MAX_ALIVE_CHARS) return;
      tracker.alive(parseEventPayload({ payload }), Date.now());
    });
    void hear('stream-reconnecting', () => tracker.reconnecting());
    void hear('stream-retry-later', () => tracker.reconnecting());
    const timer = workerSetInterval(() => {
      const next = tracker.status(Date.now());
      if (!statusChanged(shown.current, next)) return;
      shown.current = next;
      setStatus(next);
    }, 1000);
    return () => {
      gone = true;
      workerClearInterval(timer);
      for (const stop of stops) stop();
    };
  }, []);
  return status;
}
