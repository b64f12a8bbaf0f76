import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from 'react';
import { toast } from 'react-toastify';
import { useLoading } from '../kit';
import { useCore } from '../session';
import { emit } from '../shell';
import { isMarketViewWindowLabel, useUserSettings } from '../storage';
import { closeWindowCoordinated } from '../utils/closeWindowCoordinated';
import { logConnEvent } from '../utils/native';
import type { LineMarket } from './lineSteps';
import { createMarketFunctions, recordStatsWindow, type MarketOpener } from './marketFunctions';
import type { WindowMarket } from './marketShape';
import { createOpenMarkets, type LiveMarket, type OpenMarkets } from './openMarkets';
import { useMainWindowWatch } from './useMainWindowWatch';
import { openMarketViewWindow } from './windowOpeners';
import { onWindowCreateFailed } from './windowCreateFailed';
import { MAIN_LABEL } from './windowLabels';
import { bridgeWindowShell } from './windowShell';


/** What the market windows need of the live-market side: the market service and the event's markets. */
export interface MarketSource extends MarketOpener {
  /** The event's markets for the line stepper; the navigation tree's when it has them. */
  eventMarkets?(eventId: string): Promise<readonly LineMarket[]>;
}

export interface MarketFunctionsValue {
  readonly openMarket: (market: WindowMarket) => Promise<LiveMarket | WindowMarket | undefined>;
  readonly closeMarket: (market: WindowMarket | null | undefined) => Promise<void>;
  readonly replaceMarket: (next: WindowMarket, old: WindowMarket) => Promise<void>;
  readonly openIds: readonly string[];
  readonly currentMarketId: string | null;
  readonly source: MarketSource | null;
  readonly isMarketViewWindow: boolean;
}

const MarketFunctionsContext = createContext<MarketFunctionsValue | null>(null);

export function useMarketFunctions(): MarketFunctionsValue {
  const value = useContext(MarketFunctionsContext);
  if (!value) throw new Error('MarketFunctionsContext must be used within the MarketFunctionsProvider');
  return value;
}

export async function announceStatsWindow(eventId: unknown, label: string): Promise<void> {
  recordStatsWindow(eventId, label);
  await emit('radar-window-opened', { eventId, label }).catch((error: unknown) => console.error('Error announcing stats window:', error));
}

const closeByLabel = (label: string) => closeWindowCoordinated(bridgeWindowShell.handle(label)).then(() => undefined);

interface ProviderProps {
  readonly children: ReactNode;
  /** The window's label. */
  readonly label: string;
  readonly source: MarketSource | null;
  /** The live-market providers' lists; a page-local store when they give none. */
  readonly open?: OpenMarkets;
  readonly clearSearch?: () => void;
}

export function MarketFunctionsProvider({ children, label, source, open: given, clearSearch }: ProviderProps) {
  const { startLoading, stopLoading } = useLoading();
  const { settings } = useUserSettings();
  const core = useCore();
  const [own] = useState(createOpenMarkets);
  const open = given ?? own;
  const openIds = useSyncExternalStore(open.subscribe, open.ids);
  const currentMarketId = useSyncExternalStore(open.subscribe, open.current);

  const live = useRef({ source, settings, core, clearSearch });
  live.current = { source, settings, core, clearSearch };
  const isMain = label === MAIN_LABEL;
  const undockMode = useCallback(() => live.current.settings.global?.undockMode !== false, []);
  const openViewWindow = useCallback((market: WindowMarket) => openMarketViewWindow({ settings: live.current.settings, market }), []);

  const functions = useMemo(() => createMarketFunctions({
    open,
    service: () => live.current.source,
    undockMode,
    labels: bridgeWindowShell.labels,
    closeWindow: closeByLabel,
    emit,
    startLoading: (text) => startLoading({ cover: true, text }),
    stopLoading,
    error: (text) => void toast.error(text),
    clearSearch: () => live.current.clearSearch?.(),
    logout: (reason) => {
      const { core: session } = live.current;
      void session.logoutUser({ exchangeToken: session.exchangeToken, exchange: session.exchange, keepUsername: true, reason });
    },
    log: logConnEvent,
    now: () => Date.now(),
  }), [open, undockMode, startLoading, stopLoading]);

  useEffect(() => onWindowCreateFailed(({ marketId }) => functions.windowCreateFailed(marketId)), [functions]);

  useMainWindowWatch(isMain, functions, undockMode, openViewWindow);

  const value = useMemo<MarketFunctionsValue>(() => ({
    openMarket: functions.openMarket,
    closeMarket: functions.closeMarket,
    replaceMarket: functions.replaceMarket,
    openIds,
    currentMarketId,
    source,
    isMarketViewWindow: isMarketViewWindowLabel(label),
  }), [functions, openIds, currentMarketId, source, label]);
  return <MarketFunctionsContext.Provider value={value}>{children}</MarketFunctionsContext.Provider>;
}
