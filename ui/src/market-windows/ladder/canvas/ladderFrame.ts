import { createPnl, createTicks, effectiveCommissionRate, type Bet } from '../../../market-data';
import { createExitPnlCache } from '../model/exitPnl';
import { buildLadderRows, lastTradedOf, type LadderRow, type LadderRunner } from '../model/ladderRows';
import type { LadderPaintConfig } from '../model/paintConfig';
import { countdownMarks, queueMarks, triggerMarks, unmatchedMarks, type TriggerLike } from '../model/priceMarks';
import { createTradeDetector, flashRepaintDelay } from '../model/tradeFlashes';
import { paintLadder } from '../paint/paintLadder';
import { paintLadderHeader } from '../paint/paintLadderHeader';
import { headerChanged, type ShownTile } from '../paint/tileRows';
import { FRAME_BUDGET_MS } from './paintScheduler';

/** What a ladder reads at paint time. */
export interface LadderFeed {
  runner(): LadderRunner | null;
  /** The other runner, counted mirrored in a two-runner market in shark mode; else null. */
  sharkRunner(): LadderRunner | null;
  marketStatus(): string;
  triggers(): readonly TriggerLike[];
  countdowns(): Readonly<Record<string, number>>;
  secondaryCountdowns(): Readonly<Record<string, number>>;
  cancelling(): ReadonlySet<string>;
  /** Changes of triggers, countdowns and bets being cancelled. */
  subscribe(listener: () => void): () => void;
}

export interface RowCache {
  readonly at: number;
  readonly rows: readonly LadderRow[];
  readonly wom: LadderRunner['wom'];
  readonly lastPriceTraded: number | null;
  readonly history: readonly { readonly value: number }[];
  readonly tradedSum: number;
  readonly tallestTraded: number;
  readonly depthMax: { readonly lay: number; readonly back: number };
  readonly marketStatus: string;
  readonly pnlDivisor: number;
}

export interface FrameContext {
  readonly marketId: string;
  readonly selectionId: string;
  readonly hedge: boolean;
  readonly discountRate: number;
  readonly currencySymbol: string;
}

const ticks = createTicks();
const pnl = createPnl(ticks);
const NO_HISTORY: RowCache['history'] = Object.freeze([]);
const num = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/** The per-ladder memory a paint works from: rows at most every 33 ms, exit P&L, trade flashes. */
export function createLadderFrame(feed: LadderFeed) {
  const exits = createExitPnlCache(pnl);
  const trades = createTradeDetector();
  let cache: RowCache | null = null;
  let builtFrom: LadderRunner | null = null;
  let failedFor: LadderRunner | null | undefined;

  function rebuild(config: LadderPaintConfig, context: FrameContext, now: number): RowCache {
    const runner = feed.runner();
    const shark = config.layout.tradingSharkMode ? feed.sharkRunner() : null;
    const rate = effectiveCommissionRate(config.layout.includeExchangeCommission ? config.layout.betCommission : 0, context.discountRate);
    const exitPnLByPrice = exits.exitPnL({ runner, sharkRunner: shark, hedge: context.hedge, commissionRate: rate });
    const rows = buildLadderRows(runner, config.prices, { exitPnLByPrice, previous: cache?.rows });
    trades.detect(rows, runner, config.layout.centeredTradedVolume, now);
    const sharkFirst = shark ? ((shark._firstMatchedBet as Bet | undefined) ?? ((shark.activeOrders as { matched?: Bet[] } | undefined)?.matched?.[0])) : undefined;
    builtFrom = runner;
    return {
      at: now,
      rows,
      wom: runner?.wom,
      lastPriceTraded: lastTradedOf(runner),
      history: runner?.lastTradedHistory ?? NO_HISTORY,
      tradedSum: num(runner?.sum?.traded),
      tallestTraded: num(runner?.tallest?.traded),
      depthMax: { lay: num(runner?.tallest?.lay), back: num(runner?.tallest?.back) },
      marketStatus: feed.marketStatus(),
      pnlDivisor: pnl.resolvePnlStakeLiability({
        referenceStake: config.layout.referenceStake,
        firstMatchedBet: runner?._firstMatchedBet as Bet | undefined,
        sharkFirstMatchedBet: sharkFirst,
      }),
    };
  }

  return {
    get builtFrom() {
      return builtFrom;
    },
    get rowCache() {
      return cache;
    },
    /** Forget traded amounts and flashes, as after the window was folded away. */
    clearTrades() {
      trades.clear();
    },
    /** Rows, fresh when asked, when none, when the clock went back, or when a frame budget old. */
    rows(config: LadderPaintConfig, context: FrameContext, now: number, dirty: boolean): RowCache {
      if (dirty || !cache || now < cache.at || now - cache.at >= FRAME_BUDGET_MS) cache = rebuild(config, context, now);
      return cache;
    },
    /** Paints the band [top, top + height) and the header; with `shown`, what the canvases show, only
     * what changed. Answers the rows in view, how many were drawn and when flashes next expire. */
    paint(body: CanvasRenderingContext2D, header: CanvasRenderingContext2D | null, config: LadderPaintConfig, context: FrameContext,
      band: { top: number; height: number; visibleTop?: number; visibleHeight?: number; shown?: ShownTile }, now: number, dirty: boolean,
    ): { painted: { start: number; end: number }; drawn: number; flashRepaintIn: number | null } {
      const rows = this.rows(config, context, now, dirty);
      const runner = builtFrom;
      const orders = runner?.activeOrders as { unmatchedByPrice?: Parameters<typeof unmatchedMarks>[0] } | undefined;
      const { flashes, nextExpiry } = trades.live(now);
      let painted = { start: 0, end: 0, drawn: 0 };
      try {
        painted = paintLadder(body, {
          rows: rows.rows,
          columns: config.columns,
          rowHeight: config.layout.rowHeight,
          scrollTop: band.top,
          viewportWidth: config.width,
          viewportHeight: band.height,
          visibleTop: band.visibleTop,
          visibleHeight: band.visibleHeight,
          theme: config.theme,
          formatPrice: config.formatPrice,
          formatDepth: config.formatDepth,
          showBetsOnOddCell: config.layout.showBetsOnOddCell,
          unmatchedByPrice: unmatchedMarks(orders?.unmatchedByPrice, feed.cancelling()),
          pendingByPrice: triggerMarks(feed.triggers(), now),
          countdownByPrice: countdownMarks(context.marketId, context.selectionId, feed.countdowns(), feed.secondaryCountdowns()),
          tradedFlashByPrice: flashes,
          piqByPrice: config.layout.showQueuePosition ? queueMarks(orders?.unmatchedByPrice, config.formatDepth) : new Map(),
          history: rows.history,
          tallestTraded: rows.tallestTraded,
          highlightFirst3: config.highlightFirst3,
          centeredTradedVolume: config.layout.centeredTradedVolume,
          pnlPercentMode: config.pnlInPercentage,
          pnlDivisor: rows.pnlDivisor,
          marketStatus: rows.marketStatus,
          fontFamily: config.fontFamily,
          columnType: config.columnType,
          columnBold: config.columnBold,
          gridWeight: config.gridWeight,
          flashOn: config.flashOn,
          flashOpacity: config.flashOpacity,
          dataCells: config.dataCells,
          depthMax: rows.depthMax,
        }, band.shown);
        failedFor = undefined;
      } catch (error) {
        if (failedFor !== runner) {
          failedFor = runner;
          cache = null;
        }
        throw error;
      }
      const headerInputs = [config, context.currencySymbol, rows.wom?.lay, rows.wom?.back, rows.lastPriceTraded, rows.tradedSum];
      if (header && (!band.shown || headerChanged(band.shown.rows, headerInputs))) {
        try {
          paintLadderHeader(header, {
            columns: config.columns,
            rowHeight: config.layout.rowHeight,
            viewportWidth: config.width,
            theme: config.theme,
            wom: rows.wom,
            lastPriceTraded: rows.lastPriceTraded,
            tradedSum: rows.tradedSum,
            formatPrice: config.formatPrice,
            formatDepth: config.formatDepth,
            pnlInPercentage: config.pnlInPercentage,
            currencySymbol: context.currencySymbol,
            fontFamily: config.fontFamily,
            gridWeight: config.gridWeight,
          });
        } catch (error) {
          if (band.shown) band.shown.rows.header = null;
          throw error;
        }
      }
      return { painted: { start: painted.start, end: painted.end }, drawn: painted.drawn, flashRepaintIn: flashRepaintDelay(nextExpiry, now) };
    },
  };
}

export type LadderFrame = ReturnType<typeof createLadderFrame>;
