import { useEffect, useRef } from 'react';
import { listen } from '../shell';
import { isMarketViewWindowLabel } from '../storage/constants/predicates';
import { marketIdFromLabel } from '../utils/markets';
import { recordStatsWindow, type MarketFunctions } from './marketFunctions';
import type { WindowMarket } from './marketShape';
import type { LiveMarket } from './openMarkets';
import { MAIN_LABEL } from './windowLabels';

export const RECONCILE_EVERY_MS = 15_000;

const fromMarketView = (source: string | null): source is string => isMarketViewWindowLabel(source);

/**
 * The main window's watch over the market view windows of undock mode. Each event is taken only
 * from a market view window, and the market it is about is the one the sender's label names.
 */
export function useMainWindowWatch(
  isMain: boolean,
  functions: MarketFunctions,
  undockMode: () => boolean,
  openViewWindow: (market: WindowMarket) => Promise<unknown>,
): void {
  const live = useRef({ undockMode, openViewWindow });
  live.current = { undockMode, openViewWindow };

  useEffect(() => {
    if (!isMain) return undefined;
    const stops: Array<Promise<() => void>> = [
      listen<{ eventId?: unknown; label?: unknown }>('radar-window-opened', ({ source, payload }) => {
        if (source !== MAIN_LABEL && !fromMarketView(source)) return;
        if (typeof payload?.label === 'string') recordStatsWindow(payload.eventId, payload.label);
      }),
      listen('market-undock-window-closed', ({ source }) => {
        if (live.current.undockMode() && fromMarketView(source)) void functions.marketWindowClosed(marketIdFromLabel(source));
      }),
      listen<{ market?: LiveMarket | null }>('market-window-ready', ({ source, payload }) => {
        if (!live.current.undockMode() || !fromMarketView(source)) return;
        const marketId = marketIdFromLabel(source);
        const market = payload?.market && String(payload.market.marketId ?? payload.market.id ?? marketId) === marketId ? payload.market : null;
        functions.marketWindowReady(marketId, market);
      }),
      listen<{ market?: WindowMarket | null }>('open-market-from-undock', async ({ source, payload }) => {
        const market = payload?.market;
        if (!live.current.undockMode() || !fromMarketView(source) || !market) return;
        const id = String(market.marketId ?? market.id ?? '');
        if (!id) return;
        const opened = (await functions.openMarket(market)) ?? undefined;
        if (!opened) return;
        await live.current.openViewWindow(opened as WindowMarket).catch((error: unknown) => console.error('Error opening market window:', error));
      }),
    ];
    let running = false;
    const round = async () => {
      if (running || !live.current.undockMode()) return;
      running = true;
      try {
        await functions.reconcileOpenWindows();
      } finally {
        running = false;
      }
    };
    if (live.current.undockMode()) void functions.backfill();
    const timer = setInterval(() => void round(), RECONCILE_EVERY_MS);
    return () => {
      clearInterval(timer);
      for (const stop of stops) void stop.then((unlisten) => unlisten(), () => undefined);
    };
  }, [isMain, functions]);
}
