import { useEffect, useState, type ReactNode } from 'react';
import { currentWindowLabel, emitTo } from '../shell';
import { useUserSettings } from '../storage';
import { marketIdFromLabel } from '../utils/markets';
import { LineStepper } from './LineStepper';
import { useMarketFunctions } from './MarketFunctionsContext';
import { marketNameOf, eventNameOf, type WindowMarket } from './marketShape';
import { useLineSteps } from './useLineSteps';
import { windowSettings } from './windowSettings';
import { ladderCountFor } from './windowOpeners';
import { readStorage, perMarketKey } from '../storage';
import { LADDER_GAP, ladderBodyWidth } from './windowWidths';
import { MAIN_LABEL } from './windowLabels';

/**
 * A market view window's own market: loaded by the window's label and announced to "main", its
 * title and line stepper over the body; until the view gives one, the body is the ladders' places.
 */
export default function MarketViewHost({ children }: { children?: ReactNode }) {
  const label = currentWindowLabel() ?? '';
  const marketId = marketIdFromLabel(label);
  const { source } = useMarketFunctions();
  const { settings } = useUserSettings();
  const [market, setMarket] = useState<WindowMarket | null>(null);
  const [failed, setFailed] = useState('');

  useEffect(() => {
    if (!source || !marketId) return;
    let current = true;
    source.openMarketById({ marketId }).then(
      (state) => {
        if (!current) return;
        setMarket(state);
        void emitTo(MAIN_LABEL, 'market-window-ready', { marketId, market: state }).catch(() => undefined);
      },
      (error: unknown) => current && setFailed(String(error instanceof Error ? error.message : error)),
    );
    return () => {
      current = false;
    };
  }, [source, marketId]);

  const { next, prev, stepTo } = useLineSteps(market);
  if (!market) {
    return (
      <main data-testid="view-market-view" data-market-id={marketId} className="flex min-h-0 min-w-0 flex-1 flex-col">
        {failed ? <p className="p-2 text-xs text-[var(--qx-t3)]">{failed}</p> : null}
        {children}
      </main>
    );
  }
  const merged = windowSettings(settings);
  const count = ladderCountFor(market, merged, readStorage<unknown>(perMarketKey(marketId), null));
  const runners = [...(market.runners ?? [])].sort((a, b) => (a.sortPriority ?? 0) - (b.sortPriority ?? 0)).slice(0, count);
  const width = ladderBodyWidth(merged.marketGlobal.ladderRowWidth, true);
  return (
    <main data-testid="view-market-view" data-market-id={marketId} className="flex min-h-0 min-w-0 flex-1 flex-col">
      <header className="flex items-center gap-2 px-1 py-1 text-sm">
        <span data-testid="market-view-title" className="truncate">{[eventNameOf(market), marketNameOf(market)].filter(Boolean).join(' - ')}</span>
        <LineStepper next={next} prev={prev} onStep={(step) => void stepTo(step)} />
      </header>
      {children ?? (
        <div className="flex min-h-0 flex-1" style={{ gap: LADDER_GAP }}>
          {runners.map((runner) => (
            <section
              key={runner.selectionId}
              data-testid="ladder-slot"
              data-selection-id={runner.selectionId}
              className="qx-panel flex flex-col overflow-hidden"
              style={{ width, flex: `0 0 ${width}px` }}
            >
              <h2 className="truncate px-1 py-0.5 text-xs font-semibold">{runner.runnerName}</h2>
            </section>
          ))}
        </div>
      )}
    </main>
  );
}
