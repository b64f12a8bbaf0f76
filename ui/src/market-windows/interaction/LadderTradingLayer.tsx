import { useEffect, useMemo, useRef } from 'react';
import { toast } from 'react-toastify';
import { useActiveMarketsStore, useMarketStatic, useMarketStore } from '../../market-data';
import { cancellingBets, pendingBetEngine, type BetActions, type OrderBet } from '../../orders';
import { currentWindowLabel } from '../../shell';
import { useUserSettings } from '../../storage';
import { logConnEvent } from '../../utils';
import { hitTestLadder, ladderPaintConfig, type LadderSettingsTree } from '../ladder';
import { isMainWindowLabel } from '../windowLabels';
import { betGeoDetail, detectPlatform } from './diagnosticLine';
import type { DropTarget } from './dragRules';
import { useConfirmBet } from './useConfirmBet';
import { createLadderInteraction, type HitCell, type InteractionSettings, type LiveMarket, type RunnerStake } from './ladderInteraction';
import { betMarksColumn, rowUnderPointer, type Side } from './pointerRules';

export interface LadderTradingLayerProps {
  readonly marketId: string;
  readonly selectionId: string;
  readonly betService: Pick<BetActions, 'placeBet' | 'cancelBet' | 'replaceBet' | 'placeMarketSuspendedBet'> | null;
  readonly stake: RunnerStake;
  readonly cellWidthOverride?: number | null;
  readonly soundSettings?: unknown;
  readonly onHover?: (hover: { odd: number | null; side: Side | null }) => void;
  /** Centres the ladder on its market (a click on the price column). */
  readonly onCentre?: () => void;
}

const readSettings = (settings: Record<string, unknown>): InteractionSettings => {
  const m = (settings.marketGlobal ?? {}) as Record<string, unknown>;
  const g = (settings.global ?? {}) as Record<string, unknown>;
  return {
    placeBetOnClick: m.placeBetOnClick === 'clickDown' ? 'clickDown' : 'clickUp',
    dragToReprice: m.dragToReprice !== false,
    centerLadderOnColumnClick: m.centerLadderOnColumnClick !== false,
    invertedColorsInLadder: m.invertedColorsInLadder === true,
    showBetsOnOddCell: m.showBetsOnOddCell !== false,
    placeBetOnMarketSuspended: m.placeBetOnMarketSuspended === true,
    confirmBetModal: g.confirmBetModal === true,
    cancelUnmatchedOnTrade: g.cancelUnmatchedOnTrade !== false,
    includeExchangeCommission: g.includeExchangeCommission !== false,
  };
};

const noBetService = { placeBet: async () => ({ status: 'failure', error: 'Not signed in' }) } as never;

/** The mouse trading layer over a ladder body: turns presses, releases, clicks and drags into bet actions. */
export function LadderTradingLayer({ marketId, selectionId, betService, stake, cellWidthOverride, soundSettings, onHover, onCentre }: LadderTradingLayerProps) {
  const { settings } = useUserSettings();
  const markets = useActiveMarketsStore();
  const marketStore = useMarketStore();
  const { marketDefinitions: definitions, resolveRunnerControls } = useMarketStatic();
  const { betStakePlan, persistenceType, hedge } = resolveRunnerControls(selectionId, marketId);
  const marketDefinitions = useMemo(() => ({ ...definitions, betStakePlan, persistenceType, hedge }), [definitions, betStakePlan, persistenceType, hedge]);
  const label = currentWindowLabel() ?? 'main';
  const config = useMemo(
    () => ladderPaintConfig(settings as unknown as LadderSettingsTree, { undocked: !isMainWindowLabel(label), cellWidthOverride }),
    [settings, label, cellWidthOverride],
  );
  const layerRef = useRef<HTMLDivElement | null>(null);
  const { confirmBet, dialog } = useConfirmBet(betService as BetActions | null);
  const live = useRef({ settings, stake, marketDefinitions, betService, soundSettings, onHover, onCentre, config, confirmBet });
  live.current = { settings, stake, marketDefinitions, betService, soundSettings, onHover, onCentre, config, confirmBet };
  const times = useRef({ move: 0, scroll: 0, inside: false });

  const ladder = useMemo(() => {
    const liveMarket = () => (markets.getLiveSnapshot()[marketId] as unknown as LiveMarket | undefined) ?? null;
    const unmatched = (market: LiveMarket | null, id: string) =>
      ((market?.runners.find((r) => String(r.selectionId) === id) as { activeOrders?: { unmatched?: readonly OrderBet[] } } | undefined)
        ?.activeOrders?.unmatched ?? []).filter((bet) => !cancellingBets.isCancelling(String(bet.betId)));
    return createLadderInteraction({
      marketId, selectionId, windowId: label, inMainWindow: isMainWindowLabel(label),
      settings: () => readSettings(live.current.settings as unknown as Record<string, unknown>),
      market: liveMarket,
      stake: () => live.current.stake,
      controls: () => live.current.marketDefinitions as never,
      position: () => {
        const entry = (marketStore.getSnapshot()?.marketTradeWithShark ?? {})[selectionId] as { exposure?: number; net?: number } | undefined;
        return { exposure: Number(entry?.exposure ?? 0), net: Number(entry?.net ?? 0) };
      },
      unmatchedBets: (price) => unmatched(liveMarket(), selectionId).filter((bet) => price === null || Number((bet as { price?: number }).price) === price),
      closeCancelBets: () => {
        const market = liveMarket();
        const shark = (live.current.settings.marketGlobal as { tradingSharkMode?: boolean }).tradingSharkMode === true;
        if (shark && market?.runners.length === 2) return market.runners.flatMap((r) => unmatched(market, String(r.selectionId)));
        return unmatched(market, selectionId);
      },
      triggersAt: (price) => pendingBetEngine.getForRow(marketId, selectionId, price),
      triggersOfParent: (ref) => pendingBetEngine.store.byParentRef(ref),
      get betService() {
        return live.current.betService ?? noBetService;
      },
      engine: pendingBetEngine,
      soundSettings: () => live.current.soundSettings ?? live.current.settings,
      showError: (text) => void toast.error(text),
      confirmBet: (request) => live.current.confirmBet(request, live.current.stake),
      centre: () => live.current.onCentre?.(),
      repaint: () => undefined,
      publishHover: (hover) => live.current.onHover?.(hover),
      diagnostic: (action, cell, press) => {
        try {
          const os = detectPlatform(`${navigator.userAgent} ${navigator.platform}`);
          if (os === 'win') return;
          const scroller = scrollerOf(layerRef.current);
          const body = layerRef.current?.getBoundingClientRect();
          const now = Date.now();
          logConnEvent('ladder-bet-geo', betGeoDetail({
            action, price: cell?.price ?? null, rowIndex: cell?.rowIndex ?? null, pointerY: lastY.current, bodyTop: body?.top ?? 0,
            scrollTop: scroller?.scrollTop ?? 0, rowHeight: live.current.config.layout.rowHeight, dpr: window.devicePixelRatio,
            inside: times.current.inside, sinceMove: times.current.move ? now - times.current.move : null,
            sinceScroll: times.current.scroll ? now - times.current.scroll : null, pressRow: press?.rowIndex ?? null,
            pressScroll: press?.scrollTop ?? null, marketId, selectionId, os,
          }));
        } catch {
          // A diagnostic never gets in the way of trading.
        }
      },
      now: () => Date.now(),
    });
  }, [markets, marketStore, marketId, selectionId, label]);
  const lastY = useRef(0);

  const hitAt = (clientX: number, clientY: number): HitCell | null => {
    const layer = layerRef.current;
    if (!layer) return null;
    const rect = layer.getBoundingClientRect();
    const { config: current } = live.current;
    const hit = hitTestLadder({
      x: clientX - rect.left, y: clientY - rect.top, scrollTop: 0, rowHeight: current.layout.rowHeight, columns: current.columns,
      rows: current.prices.map((price) => ({ price })),
    });
    return hit ? { rowIndex: hit.rowIndex, columnKey: hit.columnKey, price: hit.price } : null;
  };
  const scrollTop = () => scrollerOf(layerRef.current)?.scrollTop ?? 0;

  const outline = (hit: HitCell | null) => {
    const box = layerRef.current?.parentElement?.querySelector<HTMLElement>('[data-ladder-hover]');
    if (!box) return;
    const column = hit && hit.columnKey !== 'history' ? live.current.config.columns.find((c) => c.key === hit.columnKey) : null;
    if (!hit || !column) {
      box.style.display = 'none';
      return;
    }
    const { rowHeight } = live.current.config.layout;
    Object.assign(box.style, {
      display: 'block', left: `${column.x}px`, top: `${hit.rowIndex * rowHeight}px`, width: `${column.width}px`, height: `${rowHeight}px`,
      borderWidth: '2px', borderColor: '#facc15',
    });
  };

  useEffect(() => {
    const scroller = scrollerOf(layerRef.current);
    const onScroll = () => (times.current.scroll = Date.now());
    scroller?.addEventListener('scroll', onScroll, { passive: true });
    return () => scroller?.removeEventListener('scroll', onScroll);
  }, []);

  const armDocument = () => {
    const move = (event: PointerEvent | MouseEvent) => {
      if (ladder.onDragMove(event.clientX, event.clientY)) {
        document.documentElement.style.cursor = 'grabbing';
        const hit = hitAt(event.clientX, event.clientY);
        if (hit) outline({ ...hit, columnKey: betMarksColumn(readSettings(live.current.settings as unknown as Record<string, unknown>).showBetsOnOddCell) });
      }
    };
    const end = () => {
      document.removeEventListener('mousemove', move, true);
      document.removeEventListener('mouseup', up, true);
      document.removeEventListener('keydown', key, true);
      document.documentElement.style.cursor = '';
      outline(null);
    };
    const up = (event: MouseEvent) => {
      end();
      ladder.onDragRelease(dropTargetAt(event.clientX, event.clientY, live.current.config.layout.rowHeight, live.current.config.prices));
    };
    const key = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      end();
      ladder.onDragEscape();
    };
    document.addEventListener('mousemove', move, true);
    document.addEventListener('mouseup', up, true);
    document.addEventListener('keydown', key, true);
  };

  return (
    <>
      <div
        ref={layerRef}
        data-testid={`ladder-trading-${selectionId}`}
        data-ladder-container=""
        data-selection-id={selectionId}
        data-market-id={marketId}
        data-window-id={label}
        data-row-height={config.layout.rowHeight}
        data-columns={JSON.stringify(config.columns.map(({ key, x, width }) => ({ key, x, width })))}
        className="absolute inset-0 z-20"
        onMouseEnter={() => (times.current.inside = true)}
        onMouseLeave={() => {
          times.current.inside = false;
          outline(null);
          live.current.onHover?.({ odd: null, side: null });
        }}
        onMouseMove={(event) => {
          times.current.move = Date.now();
          lastY.current = event.clientY;
          if (ladder.drag?.active) return;
          const hit = hitAt(event.clientX, event.clientY);
          outline(hit);
          live.current.onHover?.(ladder.hoverOf(hit));
        }}
        onMouseDown={(event) => {
          lastY.current = event.clientY;
          const armed = ladder.onPress(hitAt(event.clientX, event.clientY), scrollTop(), event.clientX, event.clientY, event.button);
          if (armed === 'drag-armed') armDocument();
        }}
        onMouseUp={(event) => {
          lastY.current = event.clientY;
          ladder.onRelease(hitAt(event.clientX, event.clientY), scrollTop(), event.button);
        }}
        onClick={(event) => {
          if (event.button !== 0) return;
          ladder.onClick(hitAt(event.clientX, event.clientY), scrollTop());
        }}
      />
      {dialog}
    </>
  );
}

function scrollerOf(element: HTMLElement | null): HTMLElement | null {
  return element?.closest<HTMLElement>('[data-ladder-scroll]') ?? null;
}

/** What lies under a drop: a ladder's row, or a price cell of another view. */
function dropTargetAt(clientX: number, clientY: number, rowHeight: number, prices: readonly number[]): DropTarget | null {
  const element = document.elementFromPoint(clientX, clientY);
  const container = element?.closest<HTMLElement>('[data-ladder-container]');
  const ids = (el: HTMLElement) => ({
    selectionId: el.dataset.selectionId ?? '', marketId: el.dataset.marketId ?? '', windowId: el.dataset.windowId ?? '',
  });
  if (container) {
    const rect = container.getBoundingClientRect();
    const row = rowUnderPointer(clientY, rect.top, 0, rowHeight);
    return { price: prices[row] ?? null, ...ids(container) };
  }
  const cell = element?.closest<HTMLElement>('[data-center]');
  if (cell) return { price: Number(cell.dataset.center), ...ids(cell) };
  return null;
}
