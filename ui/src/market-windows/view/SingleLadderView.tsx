import { useEffect, useMemo } from 'react';
import { useServices } from '../../app/providers/Services';
import { useMarket } from '../../market-data';
import { MarketSettlementProvider, type SettlementMarket } from '../../orders';
import { currentWindowLabel, invoke } from '../../shell';
import { useUserSettings } from '../../storage';
import { ScrollToLadderProvider, useScrollToLadder } from '../ladder';
import { createHoverStore, LadderRunner } from '../runner-panel';
import { useTitleBar } from '../TitleBarContext';
import { ladderBodyWidth } from '../windowWidths';
import { parseSingleLadderLabel } from './singleLadderLabel';
import type { ShortcutName } from './marketShortcuts';
import { useMarketShortcuts } from './useMarketShortcuts';
import { useWindowCollapse } from './useWindowCollapse';

const RUNNER_SHORTCUTS: ReadonlySet<ShortcutName> = new Set([
  'centerAllLadders', 'cancelBackUnmatchedBets', 'cancelLayUnmatchedBets', 'cancelAllPendingBets', 'callTrade',
  'changeToStake', 'changeToProfit', 'changeToLiability', 'changeToExposure',
]);

// One runner alone: the panel's add and replace controls have nowhere to go.
const ignore = () => undefined;

function SingleLadder() {
  const label = currentWindowLabel() ?? '';
  const parsed = parseSingleLadderLabel(label);
  const { marketWithRunnersAsObjs, currentMarket } = useMarket();
  const { settings } = useUserSettings();
  const { betService } = useServices();
  const whatIfStore = useMemo(() => createHoverStore(), []);
  const { setTitle } = useTitleBar();
  const { bumpRecenterTick } = useScrollToLadder();
  const runner = parsed ? marketWithRunnersAsObjs[parsed.selectionId] : undefined;

  useWindowCollapse(label, true);
  useEffect(() => {
    invoke<string>('plugin:window|title').then((title) => typeof title === 'string' && title && setTitle(title), () => undefined);
  }, [setTitle]);
  useMarketShortcuts({ keepComparing: false, centre: bumpRecenterTick, allowed: RUNNER_SHORTCUTS, selectionId: parsed?.selectionId });

  if (!parsed || !runner) return <main data-testid="view-single-ladder" className="p-2 text-xs text-[var(--qx-t3)]">Loading runner</main>;
  return (
    <main data-testid="view-single-ladder" data-market-id={parsed.marketId} data-selection-id={parsed.selectionId} className="flex h-full p-1">
      <div data-testid="single-ladder-droppable" className="flex min-h-0 flex-1">
        <MarketSettlementProvider market={currentMarket as SettlementMarket | null}>
          <LadderRunner
            selectionId={parsed.selectionId}
            marketId={parsed.marketId}
            index={0}
            whatIfStore={whatIfStore}
            betService={betService}
            width={ladderBodyWidth(settings.marketGlobal?.ladderRowWidth, true)}
            displayedIds={[parsed.selectionId]}
            inMainWindow={false}
            onAddRunner={ignore}
            onReplaceRunner={ignore}
            pnlThrottleMs={0}
          />
        </MarketSettlementProvider>
      </div>
    </main>
  );
}

/** One runner's ladder of one market, in a window of its own; the ladder centres itself on open, the shortcut recentres it. */
export default function SingleLadderView() {
  return (
    <ScrollToLadderProvider>
      <SingleLadder />
    </ScrollToLadderProvider>
  );
}
