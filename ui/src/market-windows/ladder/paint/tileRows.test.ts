import { describe, expect, it } from 'vitest';
import { createLadderFrame } from '../canvas/ladderFrame';
import type { LadderSettingsTree } from '../model/ladderLayout';
import type { LadderRunner } from '../model/ladderRows';
import { ladderPaintConfig } from '../model/paintConfig';
import { fixedFeed, fixedRunner } from '../sheet/fixedRunner';
import { createTileRows, forgetTileRows, rowRepaintExact } from './tileRows';

type Call = [string, ...unknown[]];

/** A 2D context that notes its drawing calls. */
function notingContext(width = 288, height = 1536) {
  const calls: Call[] = [];
  const note = (name: string) => (...args: unknown[]) => void calls.push([name, ...args]);
  const ctx = {
    canvas: { width, height },
    calls,
    clearRect: note('clearRect'), fillRect: note('fillRect'), fillText: note('fillText'), save: note('save'), restore: note('restore'),
    beginPath: note('beginPath'), rect: note('rect'), clip: note('clip'), stroke: note('stroke'), setTransform: note('setTransform'),
    createLinearGradient: () => ({ addColorStop: () => undefined }),
    fillStyle: '', strokeStyle: '', font: '', lineWidth: 1, textAlign: 'start', textBaseline: 'alphabetic',
  };
  return ctx as unknown as CanvasRenderingContext2D & { calls: Call[] };
}

const SETTINGS: LadderSettingsTree = { global: { darkMode: true }, marketGlobal: { ladderRowHeight: 20, ladderRowWidth: 3 } };
const CONTEXT = { marketId: '1.999000001', selectionId: '4242', hedge: true, discountRate: 0, currencySymbol: '£' };

function ladder(settings: LadderSettingsTree = SETTINGS) {
  const config = ladderPaintConfig(settings, { undocked: true });
  let runner: LadderRunner = fixedRunner;
  const frame = createLadderFrame({ ...fixedFeed(), runner: () => runner });
  const rows = createTileRows();
  const ctx = notingContext();
  const row = (price: number) => config.prices.indexOf(price);
  const rowHeight = config.layout.rowHeight;
  // A 1536 px tile from the row of 3; 320 px of it in view, centred on 2.
  const top = row(3) * rowHeight;
  const centred = row(2) * rowHeight - 150;
  let now = 1000;
  const paint = (visibleTop = centred, scale = 1, bandTop = top) => {
    ctx.calls.length = 0;
    now += 40;
    const result = frame.paint(ctx, null, config, CONTEXT, { top: bandTop, height: 1536, visibleTop, visibleHeight: 320, shown: { rows, scale } }, now, true);
    return { ...result, calls: [...ctx.calls] };
  };
  // The rows a paint touched, from the tops of the strips it cleared.
  const clearedRows = (calls: Call[], bandTop = top) =>
    calls.filter(([name]) => name === 'clearRect').flatMap(([, , y, , h]) =>
      Array.from({ length: (h as number) / rowHeight }, (_, i) => ((y as number) + bandTop) / rowHeight + i));
  const change = (price: number, level: { lay: number; back: number; traded: number }) => {
    runner = { ...runner, fullState: { ...runner.fullState, [String(price)]: level } };
  };
  const tallestTraded = (traded: number) => {
    runner = { ...runner, tallest: { ...runner.tallest, traded } };
  };
  return { config, rows, paint, row, top, centred, rowHeight, clearedRows, change, tallestTraded };
}

const texts = (calls: Call[]) => calls.filter(([name]) => name === 'fillText').map(([, text]) => text);

describe('drawing only the rows that changed', () => {
  it('draws every row in view first, then nothing while the book stays the same', () => {
    const l = ladder();
    const first = l.paint();
    expect(first.drawn).toBe(first.painted.end - first.painted.start);
    expect(texts(first.calls)).toContain('120');
    const again = l.paint();
    expect(again.drawn).toBe(0);
    expect(again.calls.filter(([name]) => ['fillRect', 'fillText', 'clearRect'].includes(name))).toEqual([]);
  });

  it('draws again only the rows whose amounts changed, each in its own cleared strip', () => {
    const l = ladder();
    l.paint();
    l.change(1.96, { lay: 301, back: 0, traded: 0 });
    l.change(1.98, { lay: 7, back: 0, traded: 50 });
    const next = l.paint();
    expect(next.drawn).toBe(2);
    expect(l.clearedRows(next.calls)).toEqual([l.row(1.98), l.row(1.96)]);
    expect(texts(next.calls)).toEqual(expect.arrayContaining(['301', '7', '1.96', '1.98']));
    expect(texts(next.calls)).not.toContain('1.97');
  });

  it('after a scroll within the tile draws the rows never drawn, and those that changed while out of view', () => {
    const l = ladder();
    const first = l.paint();
    // 2.5 is above the view: changed while unseen, then scrolled to.
    const above = l.row(2.5);
    expect(above).toBeLessThan(first.painted.start);
    l.change(2.5, { lay: 0, back: 999, traded: 0 });
    const scrolled = l.paint(above * l.rowHeight - 100);
    const drawnNow = l.clearedRows(scrolled.calls);
    expect(drawnNow).toContain(above);
    expect(texts(scrolled.calls)).toContain('999');
    // Rows drawn at the first paint and unchanged since are left as they are.
    expect(drawnNow.filter((index) => index >= first.painted.start && index < first.painted.end)).toEqual([]);
  });

  it('draws again the rows drawn before an input they share changed out of view, when scrolled back to', () => {
    const l = ladder();
    const first = l.paint();
    const withVolume = l.row(1.98);
    expect(withVolume).toBeGreaterThanOrEqual(first.painted.start);
    l.paint(l.row(2.5) * l.rowHeight - 100);
    l.tallestTraded(5000);
    l.paint(l.row(2.5) * l.rowHeight - 100);
    const back = l.paint();
    expect(l.clearedRows(back.calls)).toContain(withVolume);
  });

  it.each([
    ['the tile moved', (l: ReturnType<typeof ladder>) => l.paint(l.centred, 1, l.top + 400)],
    ['the canvas was cleared', (l: ReturnType<typeof ladder>) => {
      forgetTileRows(l.rows);
      return l.paint();
    }],
    ['the look changed', (l: ReturnType<typeof ladder>) => {
      l.rows.key = l.rows.key.replace(/\|#[0-9a-f]+\|/i, '|#123456|');
      return l.paint();
    }],
  ])('draws the whole band again when %s', (_what, again) => {
    const l = ladder();
    l.paint();
    const next = again(l);
    expect(next.drawn).toBe(next.painted.end - next.painted.start);
    expect(next.calls.filter(([name]) => name === 'clearRect')).toHaveLength(1);
  });

  it('draws the whole band each time where a row alone cannot be drawn exactly', () => {
    const l = ladder();
    l.paint(l.centred, 1.25 * 0.9);
    expect(l.paint(l.centred, 1.25 * 0.9).drawn).toBeGreaterThan(0);
  });

  it('with borders wider than a pixel, draws the borders of the rows either side, inside the row\'s strip', () => {
    const l = ladder({ ...SETTINGS, marketGlobal: { ...SETTINGS.marketGlobal, ladderGridWeight: 2 } });
    l.paint();
    l.change(1.96, { lay: 302, back: 0, traded: 0 });
    const next = l.paint();
    const y = l.row(1.96) * l.rowHeight - l.top;
    const clip = next.calls.find(([name, , top]) => name === 'rect' && top === y);
    expect(clip).toEqual(['rect', 0, y, l.config.width, l.rowHeight]);
    const borderTops = new Set(next.calls.filter(([name, , top]) => name === 'rect' && top !== y).map(([, , top]) => (top as number) - 0.5));
    expect([...borderTops].sort((a, b) => a - b)).toEqual([y - l.rowHeight, y, y + l.rowHeight]);
  });
});

describe('when a row alone can be drawn exactly', () => {
  it.each([
    [20, 0, 1, true],
    [20, 1728, 2, true],
    [20, 4, 1.25, true],
    [18, 4, 1.25, false],
    [20, 3, 1.25, false],
    [20.5, 0, 1, false],
    [12, 0, 1, true],
    [10, 0, 1, false],
  ])('row height %d, band top %d, scale %d: %s', (rowHeight, top, scale, exact) => expect(rowRepaintExact(rowHeight, top, scale)).toBe(exact));
});
