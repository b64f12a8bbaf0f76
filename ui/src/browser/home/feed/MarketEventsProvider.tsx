import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useLoading } from '../../../kit';
import { useStorage } from '../../../storage';
import { currentWindowLabel, MAIN_WINDOW_LABEL } from '../../../utils';
import { useFavouriteSports } from '../favourites/FavouriteSportsProvider';
import { dayWindowOf } from './dayWindow';
import { createFeedSchedule, feedScheduleKey, type FeedSchedule } from './feedSchedule';
import { EMPTY_RACING, type FeedError, type FeedMarket, type FeedRequests, type RacingMarkets } from './feedTypes';
import { feedErrorOf, refreshFeed, type FeedLists, type FeedRefreshResult } from './refreshFeed';

export interface MarketEventsValue extends FeedLists {
  readonly from: string;
  readonly setFrom: (from: string) => void;
  readonly to: string;
  readonly setTo: (to: string) => void;
  readonly lastError: FeedError | null;
  readonly setMarketEvents: (partial: Partial<FeedLists>) => void;
  readonly refetchEvents: () => Promise<void>;
}

const MarketEventsContext = createContext<MarketEventsValue | null>(null);

const EMPTY: FeedLists = { fetchedLiveMarkets: [] as FeedMarket[], fetchedInPlayMarkets: [] as FeedMarket[], fetchedRacingMarkets: EMPTY_RACING as RacingMarkets };

const realTimers = {
  setInterval: (run: () => void, everyMs: number) => setInterval(run, everyMs),
  clearInterval: (handle: unknown) => clearInterval(handle as ReturnType<typeof setInterval>),
};

/** The home's main markets of the favourite sports for the chosen day; "main" refreshes them every minute. */
export function MarketEventsProvider({
  children,
  requests,
  windowLabel = currentWindowLabel() ?? MAIN_WINDOW_LABEL,
}: {
  children: ReactNode;
  /** The session's market requests; nothing while logged out. */
  requests: FeedRequests | null | undefined;
  windowLabel?: string;
}) {
  const { stopLoading } = useLoading();
  const { favouriteSportIds } = useFavouriteSports();
  const [from, setFrom] = useStorage<string>('marketEventsFrom', () => dayWindowOf(new Date()).from);
  const [to, setTo] = useStorage<string>('marketEventsTo', () => dayWindowOf(new Date()).to);
  const [lists, setLists] = useState<FeedLists>(EMPTY);
  const [lastError, setLastError] = useState<FeedError | null>(null);
  const live = useRef({ requests, favouriteSportIds, from, to });
  live.current = { requests, favouriteSportIds, from, to };
  const isMain = windowLabel === MAIN_WINDOW_LABEL;

  const schedule = useMemo<FeedSchedule>(
    () =>
      createFeedSchedule<FeedRefreshResult>({
        run: async () => {
          const current = live.current;
          if (!current.requests) throw new Error('no market requests');
          return refreshFeed({ requests: current.requests, sportIds: current.favouriteSportIds, from: current.from, to: current.to, now: Date.now() });
        },
        publish: (result) => {
          setLastError(result.lastError);
          if (result.kind === 'lists') setLists(result.lists);
        },
        settled: stopLoading,
        timers: realTimers,
      }),
    [stopLoading],
  );

  const loggedIn = Boolean(requests);
  const key = feedScheduleKey({ loggedIn, sportIds: favouriteSportIds, from, to });
  useEffect(() => {
    if (!isMain || !requests) {
      schedule.stop();
      return;
    }
    schedule.restart(key);
  }, [isMain, requests, key, schedule]);
  useEffect(() => () => schedule.stop(), [schedule]);

  const setMarketEvents = useCallback((partial: Partial<FeedLists>) => setLists((current) => ({ ...current, ...partial })), []);
  const refetchEvents = useCallback(async () => {
    try {
      await schedule.runNow();
    } catch (error) {
      setLastError(feedErrorOf(error));
    }
  }, [schedule]);

  const value = useMemo<MarketEventsValue>(
    () => ({ ...lists, from, setFrom, to, setTo, lastError, setMarketEvents, refetchEvents }),
    [lists, from, setFrom, to, setTo, lastError, setMarketEvents, refetchEvents],
  );
  return <MarketEventsContext.Provider value={value}>{children}</MarketEventsContext.Provider>;
}

export function useMarketEvents(): MarketEventsValue {
  const value = useContext(MarketEventsContext);
  if (!value) throw new Error('useMarketEvents must be used within a MarketEventsProvider');
  return value;
}
