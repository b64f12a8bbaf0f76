import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { useGlobalSearch } from '../../browser';
import { useServices } from '../../app/providers/Services';
import { useLoading } from '../../kit';
import { useTranslator } from '../../locales';
import { useCurrentMarket, useMarket, type Bet } from '../../market-data';
import { useUserSettings } from '../../storage';
import { MatchedBetRow } from './BetRows';
import { GridColumn } from './GridColumn';
import { ScrollToLadderProvider, useScrollToLadder } from '../ladder';
import { LadderView } from '../runner-panel';
import { MarketCentreHeader } from './MarketCentreHeader';
import { MarketGrid } from './MarketGrid';
import { MarketSettingsPanel } from './MarketSettingsPanel';
import { useMarketShortcuts } from './useMarketShortcuts';

const LOADING_MS = 3000;

function Centre({ hideRightColumn }: { hideRightColumn: boolean }) {
  const { settings } = useUserSettings();
  const { betService } = useServices();
  const { startLoading, stopLoading } = useLoading();
  const { marketId, currentMarket, marketSelectedBetStake } = useMarket();
  const [mode, setMode] = useState<'ladder' | 'grid'>(settings.global?.defaultMarketView === 'grid' ? 'grid' : 'ladder');
  const [centreRequest, setCentreRequest] = useState(0);
  const { bumpRecenterTick } = useScrollToLadder();
  // The grid reseeds on a request; the ladders centre themselves on open and recentre on the tick.
  const centre = () => {
    setCentreRequest((n) => n + 1);
    bumpRecenterTick();
  };
  const shouldLoad = Boolean((currentMarket as { _internalShouldLoad?: unknown } | null)?._internalShouldLoad);

  useEffect(() => {
    if (!marketId) return undefined;
    setCentreRequest((n) => n + 1);
    if (!shouldLoad) {
      stopLoading();
      return undefined;
    }
    startLoading({ cover: true, text: 'Loading market data...' });
    const hide = setTimeout(stopLoading, LOADING_MS);
    return () => clearTimeout(hide);
  }, [marketId, shouldLoad, startLoading, stopLoading]);

  useMarketShortcuts({ keepComparing: true, centre });

  return (
    <div data-testid="market-centre" data-centre-requests={centreRequest} className="grid h-full min-h-0 grid-cols-12 gap-1">
      <div className={`${hideRightColumn ? 'col-span-12' : 'col-span-9'} flex min-h-0 flex-col gap-1`}>
        <MarketCentreHeader marketView={mode} setMarketView={setMode} onCentre={centre} />
        {mode === 'ladder' ? (
          <div data-testid="market-page-ladders" className="flex min-h-0 flex-1">
            <LadderView betService={betService} />
          </div>
        ) : (
          <div data-testid="using-grid" className="flex min-h-0 flex-1 gap-1">
            <GridColumn />
            <MarketGrid centreRequest={centreRequest} />
          </div>
        )}
      </div>
      {hideRightColumn ? null : (
        <div className="col-span-3 min-h-0">
          <MarketSettingsPanel selectedStake={marketSelectedBetStake} />
        </div>
      )}
    </div>
  );
}

/** The current market in the centre of the main window: header, ladders or grid, and the settings column. */
export function MarketCentre({ hideRightColumn = false }: { hideRightColumn?: boolean }) {
  return (
    <ScrollToLadderProvider>
      <Centre hideRightColumn={hideRightColumn} />
    </ScrollToLadderProvider>
  );
}

function MatchedBetsList() {
  const t = useTranslator();
  const { matchedBets, marketWithRunnersAsObjs } = useMarket();
  const nameOf = (bet: Bet) => String(marketWithRunnersAsObjs[String(bet.selectionId)]?.runnerName ?? bet.runnerName ?? '');
  return (
    <aside data-testid="market-page-matched-bets" className="qx-panel flex min-h-0 flex-col overflow-auto">
      <h3 className="px-1.5 py-1 text-[10px] font-semibold uppercase tracking-wide text-[var(--qx-t2)]">{t('shared.matchedBets')}</h3>
      {matchedBets.length === 0 ? <p className="p-1.5 text-[11px] text-[var(--qx-t3)]">{t('shared.noBets')}</p> : null}
      {matchedBets.map((bet, i) => <MatchedBetRow key={`${String(bet.betId)}-${i}`} bet={bet} runnerName={nameOf(bet)} />)}
    </aside>
  );
}

/** The market page of "main" when markets open inside it; it stays while a market is current. */
export function MarketPage() {
  const navigate = useNavigate();
  const { globalSearch } = useGlobalSearch();
  const { currentActiveMarketId } = useCurrentMarket();
  useEffect(() => {
    if (globalSearch.trim() !== '') void navigate('/');
  }, [globalSearch, navigate]);
  useEffect(() => {
    if (currentActiveMarketId === null) void navigate('/');
  }, [currentActiveMarketId, navigate]);
  return (
    <div data-testid="market-page" className="grid h-full min-h-0 grid-cols-5 gap-1 p-1">
      <MatchedBetsList />
      <div className="col-span-4 min-h-0">
        <MarketCentre />
      </div>
    </div>
  );
}

export default MarketPage;
