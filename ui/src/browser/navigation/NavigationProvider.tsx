import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useCore } from '../../session';
import { afterNextPaint, currentWindowLabel, MAIN_WINDOW_LABEL } from '../../utils';
import { createNavigationRequests, type NavigationRequests } from './navigationRequests';
import type { NavigationEvent, NavigationNode } from './navigationNode';
import { inlineNavigationWorker, type NavigationWorker } from './inlineNavigationWorker';

interface NavigationLists {
  readonly fetchedGlobalHomeNavigation: readonly NavigationNode[];
  readonly currentInLiveEvents: readonly NavigationEvent[];
  readonly currentInPlayEnabledEvents: readonly NavigationEvent[];
}

export interface NavigationValue extends NavigationLists {
  readonly updatedNavigationData: readonly NavigationNode[];
  readonly updateNavigationState: (partial: Partial<NavigationLists>) => void;
  readonly fetchEvents: () => Promise<void>;
}


export const EVENT_LISTS_REFRESH_MS = 3_600_000;

const NavigationContext = createContext<NavigationValue | null>(null);

const EMPTY: NavigationLists = {
  fetchedGlobalHomeNavigation: [],
  currentInLiveEvents: [],
  currentInPlayEnabledEvents: [],
};

const startNavigationWorker = (): NavigationWorker =>
  typeof Worker === 'undefined'
    ? inlineNavigationWorker()
    : new Worker(new URL('../../workers/navigation.worker.ts', import.meta.url), { type: 'module' });

function useSessionRequests(): NavigationRequests | null {
  const { isLoggedIn, exchangeToken, exchange } = useCore();
  return useMemo(
    () => (isLoggedIn && exchangeToken && exchange.appKey ? createNavigationRequests({ exchangeToken, exchange }) : null),
    [isLoggedIn, exchangeToken, exchange],
  );
}

/** The navigation state of the window's session. */
export function NavigationProvider({ children }: { children: ReactNode }) {
  return <NavigationStateProvider requests={useSessionRequests()}>{children}</NavigationStateProvider>;
}

/**
 * The exchange's navigation menu and in-play lists ("main" loads them), flagged in a worker
 * so that the view thread never walks the tree.
 */
export function NavigationStateProvider({
  children,
  requests,
  createWorker = startNavigationWorker,
  windowLabel = currentWindowLabel() ?? MAIN_WINDOW_LABEL,
}: {
  children: ReactNode;
  requests: NavigationRequests | null;
  createWorker?: () => NavigationWorker;
  windowLabel?: string;
}) {
  const isMain = windowLabel === MAIN_WINDOW_LABEL;
  const [lists, setLists] = useState<NavigationLists>(EMPTY);
  const [updatedNavigationData, setUpdatedNavigationData] = useState<readonly NavigationNode[]>([]);
  const worker = useRef<NavigationWorker | null>(null);

  const updateNavigationState = useCallback(
    (partial: Partial<NavigationLists>) => setLists((current) => ({ ...current, ...partial })),
    [],
  );

  const fetchEvents = useCallback(async () => {
    if (!requests) return;
    try {
      const [currentInLiveEvents, currentInPlayEnabledEvents] = await Promise.all([
        requests.getInLiveEvents(),
        requests.getInPlayEnabledEvents(),
      ]);
      updateNavigationState({ currentInLiveEvents, currentInPlayEnabledEvents });
    } catch (error) {
      console.error('navigation event lists failed', error);
    }
  }, [requests, updateNavigationState]);

  const listsNow = useRef(lists);
  listsNow.current = lists;
  useEffect(() => {
    let started: NavigationWorker | null = null;
    // Not needed for the first frame; it starts with the lists as they are by then.
    const cancel = afterNextPaint(() => {
      const { fetchedGlobalHomeNavigation, currentInLiveEvents, currentInPlayEnabledEvents } = listsNow.current;
      started = createWorker();
      started.onmessage = (event) => setUpdatedNavigationData(event.data);
      worker.current = started;
      started.postMessage({ fetchedGlobalHomeNavigation, currentInLiveEvents, currentInPlayEnabledEvents });
    });
    return () => {
      cancel();
      started?.terminate();
      worker.current = null;
    };
  }, [createWorker]);

  useEffect(() => {
    if (!isMain || !requests) return undefined;
    let current = true;
    void (async () => {
      try {
        const fetchedGlobalHomeNavigation = await requests.getNavigationMarketsInfo();
        if (current) updateNavigationState({ fetchedGlobalHomeNavigation });
      } catch (error) {
        console.error('navigation menu failed', error);
      }
      if (current) await fetchEvents();
    })();
    const refresh = setInterval(() => void fetchEvents(), EVENT_LISTS_REFRESH_MS);
    return () => {
      current = false;
      clearInterval(refresh);
    };
  }, [isMain, requests, fetchEvents, updateNavigationState]);

  const { fetchedGlobalHomeNavigation, currentInLiveEvents, currentInPlayEnabledEvents } = lists;
  useEffect(() => {
    worker.current?.postMessage({ fetchedGlobalHomeNavigation, currentInLiveEvents, currentInPlayEnabledEvents });
  }, [fetchedGlobalHomeNavigation, currentInLiveEvents, currentInPlayEnabledEvents]);

  const value = useMemo<NavigationValue>(
    () => ({ ...lists, updatedNavigationData, updateNavigationState, fetchEvents }),
    [lists, updatedNavigationData, updateNavigationState, fetchEvents],
  );
  return <NavigationContext.Provider value={value}>{children}</NavigationContext.Provider>;
}

export function useEventsNavigation(): NavigationValue {
  const value = useContext(NavigationContext);
  if (!value) throw new Error('useEventsNavigation must be used within a NavigationProvider');
  return value;
}
