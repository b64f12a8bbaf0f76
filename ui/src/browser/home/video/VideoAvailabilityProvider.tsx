import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { useCore } from '../../../session';
import { fetch as shellFetch } from '../../../utils/http';
import { useMarketEvents } from '../feed/MarketEventsProvider';
import { nextVideoIds, videoEventIds, videoRequest, type VideoRequest } from './videoAvailability';

export interface VideoAvailabilityValue {
  readonly videoEventIds: ReadonlySet<string>;
  readonly isVideoAvailable: (eventId: string) => boolean;
}

const EMPTY: ReadonlySet<string> = new Set();
const EVERY_MS = 60_000;
const VideoAvailabilityContext = createContext<VideoAvailabilityValue>({ videoEventIds: EMPTY, isVideoAvailable: () => false });

export type VideoFetch = (request: VideoRequest) => Promise<{ ok: true; data: unknown } | { ok: false }>;

const viaShell: VideoFetch = async (request) => {
  try {
    const response = await shellFetch(request.url, { method: request.method, headers: request.headers });
    return response?.ok ? { ok: true, data: response.data } : { ok: false };
  } catch (error) {
    console.error('[video] availability request failed', error);
    return { ok: false };
  }
};

/** Which of the feed's in-play events have live video, asked at once and every minute while logged in. */
export function VideoAvailabilityProvider({ children, send = viaShell }: { children: ReactNode; send?: VideoFetch }) {
  const { isLoggedIn, exchange } = useCore();
  const { fetchedLiveMarkets } = useMarketEvents();
  const [ids, setIds] = useState<ReadonlySet<string>>(EMPTY);
  const eventKey = videoEventIds(fetchedLiveMarkets).join(',');
  const request = useMemo(
    () => (isLoggedIn && exchange ? videoRequest(exchange, eventKey ? eventKey.split(',') : []) : null),
    [isLoggedIn, exchange, eventKey],
  );

  useEffect(() => {
    if (!request) return undefined;
    let current = true;
    const ask = () => {
      void send(request).then((answer) => {
        if (current) setIds((previous) => nextVideoIds(previous, answer));
      });
    };
    ask();
    const timer = setInterval(ask, EVERY_MS);
    return () => {
      current = false;
      clearInterval(timer);
    };
  }, [request, send]);

  const isVideoAvailable = useCallback((eventId: string) => ids.has(eventId), [ids]);
  const value = useMemo(() => ({ videoEventIds: ids, isVideoAvailable }), [ids, isVideoAvailable]);
  return <VideoAvailabilityContext.Provider value={value}>{children}</VideoAvailabilityContext.Provider>;
}

export const useVideoAvailability = (): VideoAvailabilityValue => useContext(VideoAvailabilityContext);
