import { useEffect, useMemo, useRef, useSyncExternalStore, type ReactNode } from 'react';
import { setInterval as workerSetInterval, clearInterval as workerClearInterval } from 'worker-timers';
import { heldListener, listenFrom } from '../../shell';
import { afterNextPaint, logConnEvent } from '../../utils';
import type { MarketService } from '../engine/marketService';
import type { EngineSettings, MarketState } from '../engine/types';
import { createDispatcher, DISPATCH_EVERY_MS, type Dispatcher, type WorkerLike } from '../worker/dispatcher';
import { createMarketSync, type MarketSync } from '../worker/marketSync';
import { createActiveMarketsCore, type ActiveMarketsCore, type CoreTimers } from './activeMarketsCore';
import {
  ActiveMarketsDispatchContext, ActiveMarketsStateContext, ActiveMarketsStoreContext, useActionsFn, useCurrentMarket,
  type ActiveMarketsDispatch, type ActiveMarketsState, type ActiveMarketsStore,
} from './contexts';
import { probed } from './streamProbe';
import { hasMarketWorker, holdsOwnMarket, type MarketSession, type MarketWindowRole } from './windowRole';
import { useMarketUpkeep } from '../upkeep/useMarketUpkeep';

const pageTimers: CoreTimers = {
  setTimeout: (callback, ms) => setTimeout(callback, ms),
  clearTimeout: (id) => clearTimeout(id as ReturnType<typeof setTimeout>),
  requestFrame: (callback) => requestAnimationFrame(() => callback()),
  now: () => (typeof performance !== 'undefined' ? performance.now() : Date.now()),
  hidden: () => typeof document !== 'undefined' && document.hidden,
  yieldTask: (callback) => setTimeout(callback, 0),
};

export interface ActiveMarketsProviderProps {
  readonly role: MarketWindowRole;
  readonly undockMode: boolean;
  readonly settings: EngineSettings;
  readonly marketService: MarketService | null;
  readonly session: MarketSession;
  /** Makes the window's market worker; a test passes its own. */
  readonly createWorker?: () => WorkerLike;
  /** Every stream batch's whole lines, for the trigger engine. */
  readonly onStreamLines?: (lines: readonly string[]) => void;
  readonly children: ReactNode;
}

const defaultWorker = (): WorkerLike => new Worker(new URL('../../workers/marketWorker.ts', import.meta.url), { type: 'module' });

/** The worker's settings, the same object while the user's settings and the session's currency stay. */
function workerSettingsCache() {
  let last: { settings: EngineSettings; session: MarketSession; value: EngineSettings } | null = null;
  return (settings: EngineSettings, session: MarketSession): EngineSettings => {
    if (last && last.settings === settings && last.session.currencyCode === session.currencyCode && last.session.currencyExchangeRates === session.currencyExchangeRates) {
      return last.value;
    }
    const value: EngineSettings = {
      ...settings,
      currencyCode: session.currencyCode,
      currencyExchangeRates: (session.currencyExchangeRates ?? {}) as EngineSettings['currencyExchangeRates'],
    };
    last = { settings, session, value };
    return value;
  };
}

/** The live market map of a window, fed by the stream and kept by the upkeep loops. */
export function ActiveMarketsProvider(props: ActiveMarketsProviderProps) {
  const { role, undockMode, settings, marketService, session, onStreamLines, children } = props;
  const { pushActions } = useActionsFn();
  const { currentActiveMarketId } = useCurrentMarket();
  const latest = useRef({ role, undockMode, settings, marketService, currentActiveMarketId, session });
  latest.current = { role, undockMode, settings, marketService, currentActiveMarketId, session };
  const linesTap = useRef(onStreamLines);
  linesTap.current = onStreamLines;
  const dispatcherRef = useRef<Dispatcher | null>(null);
  const syncRef = useRef<MarketSync | null>(null);
  const removedHandlers = useRef(new Set<(marketId: string) => void>());

  const core = useMemo<ActiveMarketsCore>(
    () =>
      createActiveMarketsCore({
        role: () => {
          const now = latest.current;
          const inWindow = now.undockMode && holdsOwnMarket(now.role) && now.currentActiveMarketId !== null;
          return {
            ignoresStream: now.role.isMainWindow && now.undockMode,
            inWindowMarketId: inWindow ? now.currentActiveMarketId : null,
            handsToWorker: !now.role.isMarketChartsWindow,
          };
        },
        service: () => latest.current.marketService,
        settings: () => latest.current.settings,
        pushActions,
        timers: pageTimers,
        onLines: (lines) => linesTap.current?.(lines),
        onEditedInPlace: () => syncRef.current?.resend(),
        onRemoved: (marketId) => {
          for (const handler of removedHandlers.current) handler(marketId);
          dispatcherRef.current?.postRemoval({ type: 'REMOVE_MARKET', marketId });
        },
      }),
    [pushActions],
  );
  useEffect(() => () => core.dispose(), [core]);

  const committed = useSyncExternalStore(core.subscribe, core.committed);

  // Only the main window and the windows holding their own market take batches, and only the native side sends them.
  const takesStream = role.isMainWindow || holdsOwnMarket(role);
  useEffect(() => {
    if (!takesStream) return undefined;
    return heldListener(
      listenFrom<unknown>('stream-data', [null], (event) => {
        if (event.target === null || event.target === role.currentWindow) core.addStreamUpdate(event);
      }),
    );
  }, [core, takesStream, role.currentWindow]);

  const withWorker = hasMarketWorker(role, undockMode);
  const createWorker = props.createWorker ?? defaultWorker;
  useEffect(() => {
    if (!withWorker) return undefined;
    let stop: (() => void) | null = null;
    // Not needed for the first frame: stream items wait in the core until the worker takes them.
    const cancel = afterNextPaint(() => {
      const sync = createMarketSync();
      syncRef.current = sync;
      const settingsOf = workerSettingsCache();
      const dispatcher = createDispatcher({
        createWorker,
        takeItems: () => core.takeWorkerItems(),
        buildRequest: (items) => sync.request(core.live(), items, settingsOf(latest.current.settings, latest.current.session)),
        applyResult: (sent) => {
          const result = sync.complete(sent);
          core.applyWorkerResult(result);
          const live = core.live();
          for (const id in result.updated) {
            const market = result.updated[id];
            if (market && live[id] === market) sync.took(id, market);
          }
        },
        onWorkerReset: () => sync.resend(),
        onRelease: (reason, detail) => {
          console.error(`[ActiveMarkets] market worker ${reason} — dispatch latch released`, detail);
          logConnEvent(`market-worker-${reason}`, detail);
        },
      });
      dispatcherRef.current = dispatcher;
      const tick = workerSetInterval(() => probed('dispatch', dispatcher.tick), DISPATCH_EVERY_MS);
      stop = () => {
        workerClearInterval(tick);
        dispatcher.stop();
        dispatcherRef.current = null;
        syncRef.current = null;
      };
    });
    return () => {
      cancel();
      stop?.();
    };
  }, [core, withWorker, createWorker]);

  useMarketUpkeep({ core, role, undockMode, settings, marketService, session, currentActiveMarketId, removedHandlers: removedHandlers.current, pushActions });

  const activeMarketsRef = useMemo(
    () => ({
      get current() {
        return core.live();
      },
    }),
    [core],
  );
  const state = useMemo<ActiveMarketsState>(
    () => ({ activeMarketsRef, activeMarkets: committed.activeMarkets }),
    [activeMarketsRef, committed.activeMarkets],
  );
  const dispatch = useMemo<ActiveMarketsDispatch>(
    () => ({
      addStreamUpdate: core.addStreamUpdate,
      addMarketFn: core.addMarket,
      removeMarketFn: core.removeMarket,
      replaceMarketFn: core.replaceMarket,
      commitVersion: committed.commitVersion,
    }),
    [core, committed.commitVersion],
  );
  const store = useMemo<ActiveMarketsStore>(
    () => ({
      subscribe: core.subscribe,
      getSnapshot: () => core.committed().activeMarkets,
      getLiveSnapshot: () => core.live(),
      subscribeLive: core.subscribeLive,
    }),
    [core],
  );
  return (
    <ActiveMarketsStoreContext.Provider value={store}>
      <ActiveMarketsDispatchContext.Provider value={dispatch}>
        <ActiveMarketsStateContext.Provider value={state}>{children}</ActiveMarketsStateContext.Provider>
      </ActiveMarketsDispatchContext.Provider>
    </ActiveMarketsStoreContext.Provider>
  );
}

export type { MarketState };
