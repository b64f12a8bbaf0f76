import { useEffect, useMemo, useState } from 'react';
import { createPnl, createTicks, type Bet } from '../../../market-data';
import { resolveLadderPalette } from '../../../palette';
import { createLadderFrame, type LadderFeed } from '../canvas/ladderFrame';
import { LadderCanvas } from '../LadderCanvas';
import type { LadderSettingsTree } from '../model/ladderLayout';
import { buildLadderRows, type LadderRunner } from '../model/ladderRows';
import { ladderPaintConfig } from '../model/paintConfig';
import { paintLadder } from '../paint/paintLadder';
import { benchDeltaBooks, benchRunner } from './benchBook';
import { fixedFeed } from './fixedRunner';

const SETTINGS: LadderSettingsTree = { global: { darkMode: true }, marketGlobal: { ladderRowHeight: 20, ladderRowWidth: 3 } };
const pnl = createPnl(createTicks());
const MATCHED: Bet[] = [{ betId: 'b', side: 'BACK', price: 2, size: 10, sizeMatched: 10, avgPriceMatched: 2 }];

const quantile = (sorted: readonly number[], q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
const median = (values: number[]) => quantile([...values].sort((a, b) => a - b), 0.5);

/** Runs `work` in batches and answers the median time of one call in ms. */
function perCall(work: () => void, calls: number, batch = 50): number {
  const times: number[] = [];
  for (let done = 0; done < calls; done += batch) {
    const start = performance.now();
    for (let i = 0; i < batch; i++) work();
    times.push((performance.now() - start) / batch);
  }
  return median(times);
}

function tileCanvas() {
  const canvas = document.createElement('canvas');
  canvas.width = 288;
  canvas.height = 1728;
  return canvas.getContext('2d') as CanvasRenderingContext2D;
}

function benchApi() {
  const config = ladderPaintConfig(SETTINGS, { undocked: true });
  const runner = benchRunner();
  const exits = pnl.calculateExitPnL(MATCHED, { hedge: true, betCommission: 0 });
  const rows = buildLadderRows(runner, config.prices, { exitPnLByPrice: exits });
  const ctx = tileCanvas();
  const theme = resolveLadderPalette({ global: { darkMode: true } });
  const none = new Map();
  const band = { top: 100 * 20 - 600, height: 1728 };
  const inputs = {
    rows, columns: config.columns, rowHeight: 20, scrollTop: band.top, viewportWidth: 288, viewportHeight: band.height, theme,
    formatPrice: config.formatPrice, formatDepth: config.formatDepth, showBetsOnOddCell: true, unmatchedByPrice: none, pendingByPrice: none,
    countdownByPrice: none, tradedFlashByPrice: none, piqByPrice: none, history: runner.lastTradedHistory ?? [], tallestTraded: 909,
    highlightFirst3: false, centeredTradedVolume: true, pnlPercentMode: false, pnlDivisor: 10, marketStatus: 'OPEN',
    fontFamily: config.fontFamily, columnType: config.columnType, columnBold: config.columnBold, gridWeight: null, flashOn: true,
    flashOpacity: 1, dataCells: false, depthMax: { lay: 449, back: 449 },
  };
  const texts = rows.map((row) => [config.formatDepth(row.lay), config.formatPrice(row.price), config.formatDepth(row.back), config.formatDepth(row.traded)]);
  const bandRows = Math.ceil(band.height / 20);
  // One shown ladder's paint of its view (320 px of a 1536 px tile, 120 px wide), a new book each time.
  const shown = ladderPaintConfig(SETTINGS, { undocked: true, cellWidthOverride: 20 });
  const books = Array.from({ length: 60 }, (_, i) => benchRunner(i));
  const view = document.createElement('canvas');
  view.width = shown.width;
  view.height = 1536;
  view.style.cssText = 'position:fixed;left:0;top:0;opacity:0.01;pointer-events:none';
  document.body.append(view);
  const viewCtx = view.getContext('2d') as CanvasRenderingContext2D;
  let turn = 0;
  const frame = createLadderFrame({ ...fixedFeed(), runner: () => books[turn % books.length] as LadderRunner });
  const context = { marketId: 'bench', selectionId: '1', hedge: true, discountRate: 0, currencySymbol: '£' };
  const framePaint = (dirty: boolean) => {
    turn += 1;
    frame.paint(viewCtx, null, shown, context, { top: 4200, height: 1536, visibleTop: 4810, visibleHeight: 320 }, turn * 40, dirty);
  };
  return {
    framePaint: (calls: number) => perCall(() => framePaint(true), calls, 10),
    // Of which the rows rebuilt from a new book: rows, exit P&L, trade detection and summary.
    frameRows: (calls: number) => perCall(() => {
      turn += 1;
      frame.rows(shown, context, turn * 40, true);
    }, calls, 10),
    rows: (calls: number) => perCall(() => buildLadderRows(runner, config.prices, { exitPnLByPrice: exits }), calls),
    // The same 350 levels copied into fresh objects: what allocating the rows costs at least.
    rowsFloor: (calls: number) => perCall(() => config.prices.map((price) => ({ ...runner.fullState?.[String(price)] })), calls),
    tile: (calls: number) => perCall(() => paintLadder(ctx, inputs), calls, 10),
    // The same cells as bare fills, strokes and texts on the same canvas.
    tileFloor: (calls: number) => perCall(() => {
      ctx.fillStyle = theme.bg;
      ctx.fillRect(0, 0, 288, band.height);
      ctx.font = '12px system-ui, sans-serif';
      ctx.beginPath();
      const first = band.top / 20;
      for (let r = 0; r < bandRows; r++) {
        const y = r * 20;
        const line = texts[first + r] ?? [];
        for (let c = 0; c < 6; c++) {
          ctx.fillStyle = c % 2 ? theme.layCell : theme.backCell;
          ctx.fillRect(c * 48, y, 48, 20);
          ctx.rect(c * 48 + 0.5, y + 0.5, 47, 19);
        }
        ctx.fillStyle = theme.text;
        line.forEach((text, c) => ctx.fillText(text, (c + 2) * 48 + 24, y + 14.5));
      }
      ctx.stroke();
    }, calls, 10),
  };
}

/** Main-thread time of each animation frame over `ms`: from the frame's first callback to the
 * first task after its rendering (callbacks, style, layout and paint), as p50 and p95 in ms. */
function frameTimes(ms: number): Promise<{ p50: number; p95: number; frames: number; paintMsPerFrame: number; drawsPerFrame: number; rowsPerDraw: number }> {
  return new Promise((done) => {
    const work: number[] = [];
    const counters = () => window.__QX_LADDER_TILE__ ?? { paintMs: 0, draws: 0, rowsPainted: 0 };
    const before = { ...counters() };
    const channel = new MessageChannel();
    let frameStart = 0;
    channel.port1.onmessage = () => work.push(performance.now() - frameStart);
    const start = performance.now();
    const tick = (now: number) => {
      frameStart = performance.now();
      channel.port2.postMessage(0);
      if (now - start < ms) requestAnimationFrame(tick);
      else {
        setTimeout(() => {
          channel.port1.close();
          const sorted = work.slice(1).sort((a, b) => a - b);
          const after = counters();
          done({
            p50: quantile(sorted, 0.5), p95: quantile(sorted, 0.95), frames: sorted.length,
            paintMsPerFrame: (after.paintMs - before.paintMs) / work.length, drawsPerFrame: (after.draws - before.draws) / work.length,
            rowsPerDraw: (after.rowsPainted - before.rowsPainted) / Math.max(1, after.draws - before.draws),
          });
        }, 50);
      }
    };
    requestAnimationFrame(tick);
  });
}

/** A feed whose book changes `perSecond` times a second, stepping through books built beforehand so
 * that the frames measured hold the ladders' work, not the making of the books. */
function movingFeed(books: readonly LadderRunner[], perSecond: number, offset: number): LadderFeed & { stop(): void } {
  let step = offset;
  const id = setInterval(() => {
    step += 1;
  }, 1000 / perSecond);
  return { ...fixedFeed(), runner: () => books[step % books.length] as LadderRunner, stop: () => clearInterval(id) };
}

const BOOKS = 60;

interface Shown {
  readonly ladders: number;
  /** Each update a new book at every level, or a few levels changed as the exchange's deltas do. */
  readonly books: 'every level' | 'deltas';
  readonly minimap: boolean;
}

declare global {
  interface Window {
    __QX_LADDER_BENCH__?: ReturnType<typeof benchApi> & { frames: typeof frameTimes; showLadders: (n: number, shown?: Partial<Shown>) => void };
  }
}

/** The ladder's benchmarks, run in the page on demand by the benchmark script. */
export default function LadderBench() {
  const [shown, setShown] = useState<Shown>({ ladders: 0, books: 'every level', minimap: true });
  const { ladders } = shown;
  useEffect(() => {
    // The ladders count their draws and paint time for the frame figures.
    window.__QX_RENDER_HARNESS__ = true;
    window.__QX_LADDER_BENCH__ = {
      ...benchApi(), frames: frameTimes,
      showLadders: (count, rest = {}) => setShown({ ladders: count, books: rest.books ?? 'every level', minimap: rest.minimap ?? true }),
    };
  }, []);
  const everyLevel = useMemo(() => Array.from({ length: BOOKS }, (_, i) => benchRunner(i)), []);
  const deltas = useMemo(() => benchDeltaBooks(BOOKS), []);
  const books = shown.books === 'deltas' ? deltas : everyLevel;
  const feeds = useMemo(() => Array.from({ length: ladders }, (_, i) => movingFeed(books, 50, i * 5)), [books, ladders]);
  useEffect(() => () => feeds.forEach((feed) => feed.stop()), [feeds]);
  return (
    <main data-testid="ladder-bench" data-ladders={`${ladders} ${shown.books} ${shown.minimap}`} className="flex h-full flex-wrap gap-1 overflow-hidden" style={{ background: '#000' }}>
      {feeds.map((feed, i) => (
        <div key={i} style={{ height: 340 }}>
          <LadderCanvas marketId="bench" selectionId={String(i)} feed={feed} settings={SETTINGS} hedge cellWidthOverride={20} shouldCenter showMinimap={shown.minimap} />
        </div>
      ))}
    </main>
  );
}
