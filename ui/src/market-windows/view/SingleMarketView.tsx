import { useCallback, useEffect, useRef, useState } from 'react';
import { useLoading } from '../../kit';
import { changeDisplayedRunnerIds, useMarket } from '../../market-data';
import { currentWindowLabel, invoke } from '../../shell';
import { readStorage, useUserSettings, writeStorage } from '../../storage';
import { MarketCloseWarning } from '../../orders';
import { useTitleBar } from '../TitleBarContext';
import { ScrollToLadderProvider, useScrollToLadder } from '../ladder';
import MarketViewHost from '../MarketViewHost';
import { LadderView } from '../runner-panel';
import { useServices } from '../../app/providers/Services';
import { marketIdFromLabel } from '../../utils/markets';
import { MAIN_LABEL } from '../windowLabels';
import { WINDOW_PADDING } from '../windowWidths';
import { GridColumn } from './GridColumn';
import { MarketGrid } from './MarketGrid';
import { MarketHelperPanel } from './MarketHelperPanel';
import { shellWindowFit } from './shellFit';
import { SlimMarketInfoBar } from './SlimMarketInfoBar';
import { useMarketShortcuts } from './useMarketShortcuts';
import { useMarketViewTitleBar } from './useMarketViewTitleBar';
import { useWindowCollapse } from './useWindowCollapse';
import { wantedWidth, type FitState } from './windowFit';

const LOADING_MS = 3000;
const CENTRE_AFTER_MS = 1000;
const PER_LADDER_KEY = 'marketDynamicLadderRunnerWidth';

type Mode = 'ladder' | 'grid';

function MarketView() {
  const label = currentWindowLabel() ?? MAIN_LABEL;
  const isMain = label === MAIN_LABEL;
  const windowMarketId = isMain ? '' : marketIdFromLabel(label);
  const { settings, updateSettings } = useUserSettings();
  const { setTitle } = useTitleBar();
  const { startLoading, stopLoading } = useLoading();
  const { marketId, currentMarket, displayedRunnerIds: shownIds, setDisplayedRunnerIdsByMarket } = useMarket();
  const marketGlobal = (settings.marketGlobal ?? {}) as typeof settings.marketGlobal & { showInfoBar?: boolean };
  const [mode, setMode] = useState<Mode>(settings.global?.defaultMarketView === 'grid' ? 'grid' : 'ladder');
  const [infoBar, setInfoBar] = useState(marketGlobal.showInfoBar !== false);
  const [triggersBar, setTriggersBar] = useState(marketGlobal.showTriggersBar !== false);
  const [helper, setHelper] = useState(marketGlobal.openMarketHelperOnOpen === true);
  const [centreRequest, setCentreRequest] = useState(0);
  const { bumpRecenterTick } = useScrollToLadder();
  const { betService } = useServices();
  const fitted = useRef(0);

  useWindowCollapse(label, !isMain);

  const fitState = useCallback((withHelper = helper): FitState => ({
    rowWidth: marketGlobal.ladderRowWidth,
    dynamic: marketGlobal.dynamicLadderWidth === true,
    perLadder: Number(readStorage<unknown>(PER_LADDER_KEY, null)) || null,
    helper: withHelper,
    matrixWidth: null,
  }), [helper, marketGlobal.ladderRowWidth, marketGlobal.dynamicLadderWidth]);

  // Fitting the window to its ladders whenever their count changes.
  useEffect(() => {
    if (isMain || mode !== 'ladder' || shownIds.length === 0 || fitted.current === shownIds.length) return;
    fitted.current = shownIds.length;
    void shellWindowFit.fit(fitState(), shownIds.length);
  }, [isMain, mode, shownIds.length, fitState]);

  // The window title, once.
  useEffect(() => {
    if (isMain) return;
    invoke<string>('plugin:window|title').then(
      (title) => typeof title === 'string' && title !== '' && setTitle(title),
      (error: unknown) => console.error('Error getting window title:', error),
    );
  }, [isMain, setTitle]);

  // Loading overlay and centring once the market is there.
  const shouldLoad = Boolean((currentMarket as { _internalShouldLoad?: unknown } | null)?._internalShouldLoad);
  useEffect(() => {
    if (!marketId) return undefined;
    const centre = setTimeout(() => setCentreRequest((n) => n + 1), CENTRE_AFTER_MS);
    if (!shouldLoad) {
      stopLoading();
      return () => clearTimeout(centre);
    }
    startLoading({ cover: true, text: 'Loading market data...' });
    const hide = setTimeout(stopLoading, LOADING_MS);
    return () => {
      clearTimeout(centre);
      clearTimeout(hide);
    };
  }, [marketId, shouldLoad, startLoading, stopLoading]);

  useMarketShortcuts({
    keepComparing: false,
    centre: () => {
      setCentreRequest((n) => n + 1);
      bumpRecenterTick();
    },
  });

  const toggleInfoBar = useCallback(() => setInfoBar((shown) => {
    updateSettings('marketGlobal.showInfoBar', !shown);
    return !shown;
  }), [updateSettings]);
  const toggleTriggersBar = useCallback(() => setTriggersBar((shown) => {
    updateSettings('marketGlobal.showTriggersBar', !shown);
    return !shown;
  }), [updateSettings]);
  useMarketViewTitleBar({ isMain, infoBar, onToggleInfoBar: toggleInfoBar, triggersBar, onToggleTriggersBar: toggleTriggersBar, ladderMode: mode === 'ladder' });

  const toggleHelper = () => {
    const next = !helper;
    setHelper(next);
    updateSettings('marketGlobal.openMarketHelperOnOpen', next);
    if (isMain || mode === 'grid') return;
    const state = fitState(next);
    if (state.dynamic) void shellWindowFit.resizeBy(shellWindowFit.helperDelta(next), wantedWidth(state, 1));
    else void shellWindowFit.fit(state, shownIds.length);
  };

  const toggleView = () => {
    const next: Mode = mode === 'ladder' ? 'grid' : 'ladder';
    setMode(next);
    if (isMain) return;
    if (next === 'grid') void shellWindowFit.toGrid();
    else void shellWindowFit.fromGrid(wantedWidth(fitState(), shownIds.length));
  };

  // The ladder view's own adds and removes: a fixed width fits the new count, a dynamic one grows by a ladder.
  const fitLadders = (count: number) => {
    if (isMain || fitState().dynamic || count < 1) return;
    fitted.current = count;
    void shellWindowFit.fit(fitState(), count);
  };
  const resizeDynamic = (delta: number) => {
    if (isMain || !fitState().dynamic) return;
    fitted.current += Math.sign(delta);
    void shellWindowFit.resizeBy(delta, wantedWidth(fitState(), 1));
  };

  const toggleRunner = (selectionId: string, show: boolean) => {
    const shown = shownIds.includes(selectionId);
    if (!marketId || shown === show || (!show && shownIds.length <= 1)) return;
    const next = show ? [...shownIds, selectionId] : shownIds.filter((id) => id !== selectionId);
    setDisplayedRunnerIdsByMarket(changeDisplayedRunnerIds(marketId, shownIds, () => next));
    void writeStorage('lastLadderCount', next.length);
  };

  return (
    <div data-testid="single-market-view" data-mode={mode} className="flex h-full min-h-0 flex-col gap-1" style={{ padding: WINDOW_PADDING / 2 }}>
      {/* The window's one close guard, mounted once for the window's market whatever the view shows. */}
      <MarketCloseWarning marketId={windowMarketId} />
      {infoBar ? (
        mode === 'ladder' ? (
          <SlimMarketInfoBar showMarketHelper={helper} onToggleMarketHelper={toggleHelper} marketView={mode} onToggleView={toggleView} />
        ) : (
          <SlimMarketInfoBar marketView={mode} onToggleView={toggleView} />
        )
      ) : null}
      <div className="flex min-h-0 flex-1 gap-1">
        {mode === 'ladder' && helper ? <MarketHelperPanel onToggleRunner={toggleRunner} /> : null}
        {/* One host for the window's life: it loads and announces the window's market once. */}
        <MarketViewHost>
          {mode === 'grid' ? (
            <div data-testid="using-grid" className="flex min-h-0 flex-1 gap-1">
              <GridColumn />
              <MarketGrid centreRequest={centreRequest} />
            </div>
          ) : shownIds.length > 0 ? (
            <div data-testid="market-view-ladders" className="flex min-h-0 flex-1">
              <LadderView betService={betService} onWindowResize={fitLadders} onDynamicWindowResize={resizeDynamic} />
            </div>
          ) : undefined}
        </MarketViewHost>
      </div>
    </div>
  );
}

/** The whole of a market view window: its bars, panels and ladders or grid, its geometry and its close. */
export default function SingleMarketView() {
  return (
    <ScrollToLadderProvider>
      <MarketView />
    </ScrollToLadderProvider>
  );
}
