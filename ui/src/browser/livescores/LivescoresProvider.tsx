import {
  createContext, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode,
} from 'react';
import { clearInterval as clearWorkerInterval, setInterval as setWorkerInterval } from 'worker-timers';
import { useCore } from '../../session';
import { defaultDataSources, isMainWindowLabel, isMarketViewWindowLabel, useUserSettings } from '../../storage';
import { currentWindowLabel, emit, listen, MAIN_WINDOW_LABEL } from '../../utils';
import { createLiveScoresClient, type LiveScoresClient } from './liveScoresClient';
import { liveScoreInputs, ownEventIds } from './liveScoreInputs';
import type { LiveScoreEntry, LiveScoreMap } from './liveScoreTypes';
import { createLivescoreHub, type HubSession } from './livescoreHub';
import { createLivescoreSubscriber } from './livescoreSubscriber';
import { LIVESCORE_EVENTS, LIVESCORE_TIMING } from './livescoreTiming';

export interface LivescoresValue {
  readonly liveScoresData: LiveScoreMap;
  readonly setLiveScoresData: (map: LiveScoreMap) => void;
}

/** The entries store views read one event from. */
export interface LivescoreEntries {
  readonly subscribe: (listener: () => void) => () => void;
  readonly get: (eventId: string) => LiveScoreEntry | undefined;
  readonly publish: (map: LiveScoreMap) => void;
}

const LivescoresContext = createContext<LivescoresValue | null>(null);
const LivescoreEntriesContext = createContext<LivescoreEntries | null>(null);

function createEntriesStore(): LivescoreEntries {
  let map: LiveScoreMap = {};
  const listeners = new Set<() => void>();
  return {
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    get: (eventId) => map[eventId],
    publish(next) {
      map = next;
      for (const listener of listeners) listener();
    },
  };
}

const every = (ms: number, run: () => void) => {
  const id = setInterval(run, ms);
  return () => clearInterval(id);
};

// A hidden main window's page timers are slowed; the score poll must keep its pace.
const everyOnWorkerTimer = (ms: number, run: () => void) => {
  const id = setWorkerInterval(run, ms);
  return () => clearWorkerInterval(id);
};

/** Who may send each event: "main" for its answers, market view windows for their announcements. */
const fromMain = (source: string | null) => isMainWindowLabel(source);
const fromMarketView = (source: string | null) => isMarketViewWindowLabel(source);

function useServingSession(): HubSession | null {
  const { isLoggedIn, exchangeToken, exchange } = useCore();
  const { settings } = useUserSettings();
  const wanted = (settings as { global?: { showLiveScores?: boolean } }).global?.showLiveScores !== false;
  return useMemo(
    () => (isLoggedIn && exchangeToken && wanted && defaultDataSources.shouldLiveScores ? { exchangeToken, exchange } : null),
    [isLoggedIn, exchangeToken, exchange, wanted],
  );
}

/**
 * Live scores of the window's events. "main" polls the exchange and broadcasts; market view
 * windows announce their event and keep what "main" sends; other windows hold an empty map.
 */
export function LivescoresProvider({
  children,
  client: givenClient,
  windowLabel = currentWindowLabel() ?? MAIN_WINDOW_LABEL,
}: {
  children: ReactNode;
  client?: LiveScoresClient;
  windowLabel?: string;
}) {
  const session = useServingSession();
  const client = useMemo(() => givenClient ?? createLiveScoresClient(), [givenClient]);
  const [liveScoresData, setLiveScoresData] = useState<LiveScoreMap>({});
  const entries = useMemo(createEntriesStore, []);
  const sessionRef = useRef(session);
  sessionRef.current = session;
  const isMain = windowLabel === MAIN_WINDOW_LABEL;
  const isMarketView = isMarketViewWindowLabel(windowLabel);

  useLayoutEffect(() => entries.publish(liveScoresData), [entries, liveScoresData]);

  const hub = useMemo(
    () =>
      isMain
        ? createLivescoreHub({
            client,
            emit: (event, payload) => void emit(event, payload).catch(() => undefined),
            now: Date.now,
            schedule: (ms, run) => {
              const id = setTimeout(run, ms);
              return () => clearTimeout(id);
            },
            session: () => sessionRef.current,
            ownTarget: () => liveScoreInputs.get().ownTarget,
            liveMarkets: () => liveScoreInputs.get().liveMarkets,
            inPlayMarkets: () => liveScoreInputs.get().inPlayMarkets,
            publish: setLiveScoresData,
          })
        : null,
    [isMain, client],
  );

  const subscriber = useMemo(
    () =>
      isMarketView
        ? createLivescoreSubscriber({
            label: windowLabel,
            emit: (event, payload) => void emit(event, payload).catch(() => undefined),
            now: Date.now,
            ownTarget: () => liveScoreInputs.get().ownTarget,
            ownEventIds: () => ownEventIds(liveScoreInputs.get()),
            publish: setLiveScoresData,
          })
        : null,
    [isMarketView, windowLabel],
  );

  // The main window's listeners run whether or not it is serving.
  useEffect(() => {
    if (!hub) return undefined;
    let stopped = false;
    const removers: (() => void)[] = [];
    void (async () => {
      const handlers: [string, (payload: unknown) => void][] = [
        [LIVESCORE_EVENTS.subscribe, hub.onSubscribe],
        [LIVESCORE_EVENTS.unsubscribe, hub.onUnsubscribe],
        [LIVESCORE_EVENTS.syncRequest, () => hub.onSyncRequest()],
      ];
      for (const [event, handle] of handlers) {
        const remove = await listen(event, (e) => fromMarketView(e.source) && handle(e.payload));
        if (stopped) remove();
        else removers.push(remove);
      }
      if (!stopped) void emit(LIVESCORE_EVENTS.resubscribe).catch(() => undefined);
    })();
    return () => {
      stopped = true;
      hub.stop();
      for (const remove of removers) remove();
    };
  }, [hub]);

  useEffect(() => {
    if (!hub || !session) return undefined;
    void hub.singlePoll();
    void hub.listPoll();
    const stops = [
      everyOnWorkerTimer(LIVESCORE_TIMING.singlePollMs, () => void hub.singlePoll()),
      every(LIVESCORE_TIMING.listPollMs, () => void hub.listPoll()),
      every(LIVESCORE_TIMING.pruneSweepMs, () => hub.prune()),
    ];
    const restart = liveScoreInputs.subscribe(() => void hub.singlePoll());
    return () => {
      restart();
      for (const stop of stops) stop();
    };
  }, [hub, session]);

  // A market view window hears "main" whatever its state, and announces while serving.
  useEffect(() => {
    if (!subscriber) return undefined;
    let stopped = false;
    const removers: (() => void)[] = [];
    void (async () => {
      const removeSync = await listen(LIVESCORE_EVENTS.sync, (e) => fromMain(e.source) && subscriber.onSync(e.payload));
      if (stopped) return removeSync();
      removers.push(removeSync);
      void emit(LIVESCORE_EVENTS.syncRequest).catch(() => undefined);
    })();
    const stopInputs = liveScoreInputs.subscribe(() => subscriber.republish(true));
    const prune = every(LIVESCORE_TIMING.pruneSweepMs, () => subscriber.prune());
    return () => {
      stopped = true;
      stopInputs();
      prune();
      for (const remove of removers) remove();
    };
  }, [subscriber]);

  useEffect(() => {
    if (!subscriber || !session) return undefined;
    let stopped = false;
    let removeResubscribe: (() => void) | null = null;
    void listen(LIVESCORE_EVENTS.resubscribe, (e) => fromMain(e.source) && subscriber.onResubscribe()).then((remove) => {
      if (stopped) remove();
      else removeResubscribe = remove;
    });
    subscriber.announce();
    const stop = every(LIVESCORE_TIMING.announceCheckMs, () => subscriber.announce());
    const announceOnChange = liveScoreInputs.subscribe(() => subscriber.announce());
    return () => {
      stopped = true;
      removeResubscribe?.();
      announceOnChange();
      stop();
      subscriber.stopAnnouncing();
    };
  }, [subscriber, session]);

  const value = useMemo(() => ({ liveScoresData, setLiveScoresData }), [liveScoresData]);
  return (
    <LivescoresContext.Provider value={value}>
      <LivescoreEntriesContext.Provider value={entries}>{children}</LivescoreEntriesContext.Provider>
    </LivescoresContext.Provider>
  );
}

export function useLivescores(): LivescoresValue {
  const value = useContext(LivescoresContext);
  if (!value) throw new Error('LivescoresContext must be used within the LivescoresProvider');
  return value;
}

/** One event's entry; the view renders again only when that entry object changes. */
export function useEventLivescore(eventId: string | null | undefined): LiveScoreEntry | undefined {
  const store = useContext(LivescoreEntriesContext);
  if (!store) throw new Error('useEventLivescore must be used within the LivescoresProvider');
  return useSyncExternalStore(store.subscribe, () => (eventId ? store.get(String(eventId)) : undefined));
}
