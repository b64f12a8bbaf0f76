import { useEffect, useMemo, useRef } from 'react';
import { changeDisplayedRunnerIds, useMarketSelector, useMarketStatic, type RunnerState } from '../../market-data';
import { MarketSettlementProvider, type BetActions, type SettlementMarket } from '../../orders';
import { currentWindowLabel } from '../../shell';
import { useUserSettings, writeStorage } from '../../storage';
import { useScrollToLadderOptional } from '../ladder/scroll/ScrollToLadder';
import { isMainWindowLabel } from '../windowLabels';
import { LADDER_GAP, ladderBodyWidth } from '../windowWidths';
import { createHoverStore } from './hoverStore';
import { LadderRunner } from './LadderRunner';
import { addRunnerId, moveRunnerId, removeRunnerId, replaceRunnerId } from './stripIds';
import { reorderedOnly } from './stripReorder';
import { useStripReorder } from './useStripReorder';

export interface LadderViewProps {
  readonly betService: BetActions | null;
  readonly onWindowResize?: (count: number) => void;
  readonly onDynamicWindowResize?: (delta: number) => void;
}

const LAST_LADDER_COUNT_KEY = 'lastLadderCount';

/** The ladders of the window's market side by side. */
export function LadderView({ betService, onWindowResize, onDynamicWindowResize }: LadderViewProps) {
  const { marketId, displayedRunnerIds: ids, setDisplayedRunnerIdsByMarket } = useMarketStatic();
  const { settings } = useUserSettings();
  // The strip shows the market's displayed runners; its adds, removes and moves change them for every reader.
  const setIds = (change: (current: readonly string[]) => readonly string[]) => {
    if (marketId) setDisplayedRunnerIdsByMarket(changeDisplayedRunnerIds(marketId, ids, change));
  };
  const whatIfStore = useMemo(() => createHoverStore(), []);
  const market = useMarketSelector((value) => (value?.currentMarket ?? null) as SettlementMarket | null);
  const inMainWindow = isMainWindowLabel(currentWindowLabel());
  const width = ladderBodyWidth((settings.marketGlobal as { ladderRowWidth?: unknown }).ladderRowWidth, !inMainWindow);
  const dynamic = (settings.marketGlobal as { dynamicLadderWidth?: boolean }).dynamicLadderWidth !== false;

  const strip = useRef<HTMLDivElement | null>(null);
  const reorder = useStripReorder(strip, (from, to) => setIds((current) => moveRunnerId(current, from, to)));
  const bumpRecenterTick = useScrollToLadderOptional()?.bumpRecenterTick;
  const shownIds = useRef(ids);
  useEffect(() => {
    if (reorderedOnly(shownIds.current, ids)) bumpRecenterTick?.();
    shownIds.current = ids;
  }, [ids, bumpRecenterTick]);

  const resize = (next: readonly string[], delta: number) => {
    writeStorage(LAST_LADDER_COUNT_KEY, next.length);
    onWindowResize?.(next.length);
    if (dynamic) onDynamicWindowResize?.(delta);
  };
  const add = (runner: RunnerState) => {
    const next = addRunnerId(ids, String(runner.selectionId));
    setIds(() => next);
    resize(next, width + LADDER_GAP);
  };
  const remove = (selectionId: string) => {
    const next = removeRunnerId(ids, selectionId);
    setIds(() => next);
    resize(next, -(width + LADDER_GAP));
  };
  const replace = (oldId: string, runner: RunnerState) => setIds((current) => replaceRunnerId(current, oldId, String(runner.selectionId)));

  if (!marketId) return null;
  return (
    <MarketSettlementProvider market={market}>
      <div ref={strip} data-testid="using-ladder" data-droppable-id="ladder-droppable" className="flex h-full w-full space-x-1 overflow-x-auto overflow-y-hidden large-scrollbar">
        {ids.map((selectionId, index) => (
          <div
            key={selectionId}
            data-testid={`runner-${index}`}
            data-drag-state={reorder.dragging?.from === index ? 'dragging' : reorder.dragging?.over === index ? 'target' : undefined}
            className={`h-full shrink-0 ${reorder.dragging?.from === index ? 'opacity-60' : ''} ${reorder.dragging && reorder.dragging.over === index && reorder.dragging.from !== index ? 'outline outline-2 outline-yellow-400' : ''}`}
          >
            <LadderRunner
              selectionId={selectionId}
              marketId={marketId}
              index={index}
              whatIfStore={whatIfStore}
              betService={betService}
              width={width}
              displayedIds={ids}
              inMainWindow={inMainWindow}
              removeRunner={remove}
              onAddRunner={add}
              onReplaceRunner={replace}
              onHeaderMouseDown={(event) => reorder.onHandleMouseDown(index, event)}
            />
          </div>
        ))}
      </div>
    </MarketSettlementProvider>
  );
}
