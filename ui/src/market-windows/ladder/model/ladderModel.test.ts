import { describe, expect, it } from 'vitest';
import { createPnl, createTicks } from '../../../market-data';
import { fixedRunner } from '../sheet/fixedRunner';
import { centreScrollTop, ladderCentrePrice, ladderCentreRowIndex, visibleRowRange } from './ladderCentre';
import { activeLadderColumns, hitTestLadder, layoutColumnWidths, markColumns, sanitizeColumnWidths } from './ladderColumns';
import { ladderRowHeight, readLadderLayout } from './ladderLayout';
import { ladderPrices } from './ladderPrices';
import { buildLadderRows, type LadderRunner } from './ladderRows';
import { createExitPnlCache } from './exitPnl';
import { countdownMarks, queueMarks, triggerMarks, unmatchedMarks } from './priceMarks';
import { createTradeDetector, TRADE_FLASH_MS, tradeFlashSide } from './tradeFlashes';

const prices = ladderPrices(false);
const rowAt = (runner: LadderRunner, price: number) => buildLadderRows(runner, [price])[0]!;

describe('ladder rows', () => {
  it('holds the 350 exchange prices, 1000 first unless inverted', () => {
    expect(prices).toHaveLength(350);
    expect([prices[0], prices[349]]).toEqual([1000, 1.01]);
    expect(ladderPrices(true)[0]).toBe(1.01);
  });

  it('maps the level\'s lay (the stream\'s atb) to the lay column and back (atl) to the back column', () => {
    const runner = { fullState: { '2': { lay: 7, back: 0, traded: 0 }, '2.02': { lay: 0, back: 9, traded: 3 } } };
    expect(rowAt(runner, 2)).toMatchObject({ lay: 7, back: 0, hasLay: true, hasBack: false });
    expect(rowAt(runner, 2.02)).toMatchObject({ lay: 0, back: 9, traded: 3, hasBack: true });
  });

  it.each([
    ['the best lay price', 1.98, { isInsideLay: true, isFirst3Lay: true, isInsideBack: false, hasLay: true }],
    ['the fourth lay price', 1.95, { isInsideLay: true, isFirst3Lay: false }],
    ['between the best prices', 1.99, { isInsideLay: false, isInsideBack: false, isLastTraded: true }],
    ['the best back price', 2, { isInsideBack: true, isFirst3Back: true, hasBack: true }],
    ['the fourth back price', 2.06, { isInsideBack: true, isFirst3Back: false }],
    ['far above', 50, { isInsideBack: true, hasBack: false, traded: 0 }],
  ])('%s', (_name, price, expected) => {
    expect(rowAt(fixedRunner, price)).toMatchObject(expected);
  });

  it('reads state without a full ladder, treats junk as 0, and gives no rows for no prices', () => {
    expect(rowAt({ state: { '3': { lay: Number.NaN, back: 4, traded: 0 } } }, 3)).toMatchObject({ lay: 0, back: 4 });
    expect(buildLadderRows(fixedRunner, [])).toEqual([]);
  });

  it('gives each row its exit P&L, or null', () => {
    const rows = buildLadderRows(fixedRunner, [2, 3, 4], { exitPnLByPrice: { '2': 1.5, '3': Number.NaN } });
    expect(rows.map((row) => row.pnl)).toEqual([1.5, null, null]);
  });
});

describe('exit profit and loss per row', () => {
  const pnl = createPnl(createTicks());
  it('follows the matched bets and is computed once while they stay the same', () => {
    let calls = 0;
    const cache = createExitPnlCache({ ...pnl, calculateExitPnL: (...args) => { calls += 1; return pnl.calculateExitPnL(...args); } });
    const input = { runner: fixedRunner, sharkRunner: null, hedge: true, commissionRate: 0 };
    const exits = cache.exitPnL(input);
    cache.exitPnL(input);
    expect(calls).toBe(1);
    const rows = buildLadderRows(fixedRunner, [1.5, 2, 3], { exitPnLByPrice: exits });
    // A back of 10 at 2: closing lower locks a profit, at 2 nothing, higher a loss.
    expect(rows[0]!.pnl).toBeGreaterThan(0);
    expect(rows[1]!.pnl).toBeCloseTo(0, 2);
    expect(rows[2]!.pnl).toBeLessThan(0);
    cache.exitPnL({ ...input, hedge: false });
    expect(calls).toBe(2);
  });

  it('hands back an earlier row object for a row that comes out the same, a new one for a changed row', () => {
    const prices = [1.96, 1.97, 1.98];
    const first = buildLadderRows(fixedRunner, prices);
    const changed = { ...fixedRunner, fullState: { ...fixedRunner.fullState, '1.97': { lay: 4321, back: 0, traded: 0 } } };
    const next = buildLadderRows(changed, prices, { previous: first });
    expect(next[0]).toBe(first[0]);
    expect(next[2]).toBe(first[2]);
    expect(next[1]).not.toBe(first[1]);
    expect(next[1]).toEqual(rowAt(changed, 1.97));
    expect(buildLadderRows(fixedRunner, [1.97, 1.98], { previous: first })[0]).not.toBe(first[0]);
  });
});

describe('centring geometry', () => {
  it.each([
    ['money both sides: their mean', { sum: { lay: 1, back: 1 }, highest: { lay: 1.98 }, lowest: { back: 2.02 } }, 2],
    ['only back money: the lowest back price', { sum: { lay: 0, back: 1 }, highest: { lay: 0.01 }, lowest: { back: 3 } }, 3],
    ['only lay money: the highest lay price', { sum: { lay: 1, back: 0 }, highest: { lay: 4 }, lowest: { back: 1001 } }, 4],
    ['no money, a last traded price', { lastPriceTraded: 5 }, 5],
    ['nothing', {}, null],
  ])('%s', (_name, runner, expected) => expect(ladderCentrePrice(runner as LadderRunner)).toBe(expected));

  it('takes the middle row without a centre price and the higher of two equally near ticks', () => {
    expect(ladderCentreRowIndex({}, prices)).toBe(175);
    expect(ladderCentreRowIndex({}, [])).toBe(-1);
    const between = ladderCentreRowIndex({ lastPriceTraded: 2.01 }, [2.02, 2, 1.99]);
    expect(between).toBe(0);
  });

  it.each([
    [{ rowIndex: 0, rowHeight: 20, viewportHeight: 400, totalRows: 350 }, 0],
    [{ rowIndex: 349, rowHeight: 20, viewportHeight: 400, totalRows: 350 }, 6600],
    [{ rowIndex: 100, rowHeight: 20, viewportHeight: 400, totalRows: 350 }, 1810],
    [{ rowIndex: 100, rowHeight: 0, viewportHeight: 400, totalRows: 350 }, 0],
  ])('centres %j at %d', (input, expected) => expect(centreScrollTop(input)).toBe(expected));

  it.each([
    [{ scrollTop: 0, viewportHeight: 100, rowHeight: 20, totalRows: 350 }, { start: 0, end: 7 }],
    [{ scrollTop: 1010, viewportHeight: 100, rowHeight: 20, totalRows: 350 }, { start: 48, end: 58 }],
    [{ scrollTop: 6900, viewportHeight: 400, rowHeight: 20, totalRows: 350 }, { start: 343, end: 350 }],
    [{ scrollTop: 0, viewportHeight: 100, rowHeight: 0, totalRows: 350 }, { start: 0, end: 0 }],
  ])('shows rows %j as %j', (input, expected) => expect(visibleRowRange(input)).toEqual(expected));
});

describe('columns', () => {
  it.each([
    [undefined, ['history', 'pnl', 'lay', 'center', 'back', 'traded']],
    [[], ['history', 'pnl', 'lay', 'center', 'back', 'traded']],
    [['center', 'foo'], ['center']],
    [['back', 'lay', 'back'], ['back', 'lay']],
  ])('active %j gives %j', (active, expected) => expect(activeLadderColumns(active)).toEqual(expected));

  it.each([
    [{ lay: 5, back: 0.1, pnl: -1, traded: 'x' }, { lay: 3, back: 0.4 }],
    [{ lay: 1, back: 1 }, undefined],
    [null, undefined],
  ])('weights %j are kept as %j', (weights, expected) => expect(sanitizeColumnWidths(weights)).toEqual(expected));

  it('lays equal columns without weights', () => {
    expect(layoutColumnWidths(['lay', 'center', 'back'], 40).map((c) => [c.x, c.width])).toEqual([[0, 40], [40, 40], [80, 40]]);
  });

  it.each([
    ['wide sides', { lay: 3, back: 3 }, 40],
    ['one narrow column', { history: 0.4 }, 40],
    ['narrow cells', { lay: 3, back: 3, traded: 3 }, 20],
  ])('with %s the total stays and no column is below 18 px', (_name, weights, cell) => {
    const keys = ['history', 'pnl', 'lay', 'center', 'back', 'traded'] as const;
    const columns = layoutColumnWidths(keys, cell, sanitizeColumnWidths(weights));
    expect(columns.reduce((sum, c) => sum + c.width, 0)).toBe(6 * cell);
    for (const c of columns) expect(c.width).toBeGreaterThanOrEqual(18);
    columns.forEach((c, i) => i > 0 && expect(c.x).toBe(columns[i - 1]!.x + columns[i - 1]!.width));
  });

  it('hit-tests rows and columns', () => {
    const columns = layoutColumnWidths(['lay', 'center', 'back'], 40);
    const rows = buildLadderRows(fixedRunner, prices);
    expect(hitTestLadder({ x: 5, y: 25, scrollTop: 0, rowHeight: 20, columns, rows })).toEqual({ rowIndex: 1, price: 990, columnKey: 'lay', side: 'lay' });
    expect(hitTestLadder({ x: 45, y: 0, scrollTop: 40, rowHeight: 20, columns, rows })?.side).toBeNull();
    expect(hitTestLadder({ x: 125, y: 0, scrollTop: 0, rowHeight: 20, columns, rows })).toBeNull();
    expect(hitTestLadder({ x: 5, y: 7000, scrollTop: 0, rowHeight: 20, columns, rows })).toBeNull();
  });

  it.each([
    [['history', 'pnl', 'lay', 'center', 'back', 'traded'], true, { bets: 'center', countdowns: 'traded' }],
    [['history', 'pnl', 'lay', 'center', 'back', 'traded'], false, { bets: 'traded', countdowns: 'center' }],
    [['center'], false, { bets: 'center', countdowns: 'center' }],
  ] as const)('bet marks for %j and bets on price cell %s', (keys, onOdd, expected) => expect(markColumns(keys, onOdd)).toEqual(expected));
});

describe('layout read from the settings', () => {
  it.each([[0, 20], [undefined, 20], ['x', 20], [-4, 20], [40, 40], [8, 8]])('row height %j reads %d', (value, expected) =>
    expect(ladderRowHeight(value)).toBe(expected));

  it('clamps an imported layout to the ladder\'s limits', () => {
    const layout = readLadderLayout({ marketGlobal: { ladderRowHeight: 0 }, ladderColumns: { active: ['x'], width: { lay: 9 } } });
    expect(layout).toMatchObject({ rowHeight: 20, columns: ['history', 'pnl', 'lay', 'center', 'back', 'traded'], weights: { lay: 3 } });
  });
});

describe('price marks', () => {
  const format = (n: number) => String(Math.round(n));
  const bet = (betId: string, side: string, sizeRemaining: number, extra: object = {}) => ({ betId, side, sizeRemaining, ...extra });

  it('sums unmatched bets less those being cancelled; a price left empty has no mark', () => {
    const byPrice = {
      '2.50': { all: [bet('a', 'LAY', 2), bet('b', 'LAY', 3)], back: [], lay: [bet('a', 'LAY', 2), bet('b', 'LAY', 3)], sumSizeRemaining: 5 },
      '3': { all: [bet('c', 'BACK', 4)], back: [bet('c', 'BACK', 4)], lay: [], sumSizeRemaining: 4 },
    };
    const marks = unmatchedMarks(byPrice, new Set(['a', 'c']));
    expect([...marks]).toEqual([['2.5', { sum: 3, side: 'lay' }]]);
  });

  it('shows the queue of the first-placed back bet in the lay column; undated bets never displace', () => {
    const back = [bet('x', 'BACK', 1, { _internalToMatch: 50 }), bet('y', 'BACK', 1, { placedDate: 5, _internalToMatch: 70 }), bet('z', 'BACK', 1, { placedDate: 5, _internalToMatch: 90 })];
    const lay = [bet('w', 'LAY', 1, { placedDate: 1, _internalToMatch: 0 })];
    expect([...queueMarks({ '2': { all: [...back, ...lay], back, lay, sumSizeRemaining: 4 } }, format)]).toEqual([['2', { lay: '70', back: '' }]]);
  });

  it('colours a price by its first trigger; a final one only while displayable', () => {
    const marks = triggerMarks([
      { type: 'stop_loss', status: 'WATCHING', targetPrice: 2 },
      { type: 'tick_offset', status: 'WATCHING', targetPrice: 2 },
      { type: 'fill_kill', status: 'PLACED', targetPrice: 3, displayableUntil: 2000, lastVisibleStatus: 'WAITING_MATCH' },
      { type: 'tick_offset', status: 'CANCELLED', targetPrice: 4, displayableUntil: 500 },
      { type: 'stop_loss', status: 'WATCHING', targetPrice: null },
    ], 1000);
    expect([...marks]).toEqual([['2', '#ef4444'], ['3', '#38bdf8']]);
  });

  it('takes the window\'s countdowns first, then the second store\'s, only this runner\'s and only above 0', () => {
    const marks = countdownMarks('1.1', '7', { '1.1@@7@@2.50': 3, '1.1@@8@@2': 4, '1.1@@7@@3': 0 }, { '1.1@@7@@2.5': 9, '1.1@@7@@4': 2 });
    expect([...marks]).toEqual([['2.5', { value: 3, kind: 'primary' }], ['4', { value: 2, kind: 'secondary' }]]);
  });
});

describe('trade flashes', () => {
  const row = (price: number, traded: number, lay = 0, back = 0) => ({ ...rowAt({}, price), traded, lay, back, hasLay: lay > 0, hasBack: back > 0 });

  it.each([
    [100, 100.4, null],
    [100, 101, '1'],
    [100, 0, null],
  ])('traded %d then %d flashes %j for 750 ms', (before, after, expected) => {
    const detector = createTradeDetector();
    detector.detect([row(2, before)], fixedRunner, false, 0);
    detector.detect([row(2, after)], fixedRunner, false, 10);
    const seen = detector.live(10).flashes.get('2');
    expect(seen?.delta ?? null).toBe(expected);
    if (expected) {
      expect(seen?.until).toBe(10 + TRADE_FLASH_MS);
      expect(detector.live(10 + TRADE_FLASH_MS - 1).flashes.size).toBe(1);
      expect(detector.live(10 + TRADE_FLASH_MS).flashes.size).toBe(0);
    }
  });

  it('matches prices up when the price list changed between two looks', () => {
    const detector = createTradeDetector();
    detector.detect([row(2, 10), row(3, 20)], fixedRunner, false, 0);
    detector.detect([row(1.5, 5), row(3, 26), row(2, 10)], fixedRunner, false, 1);
    expect([...detector.live(1).flashes].map(([key, flash]) => [key, flash.delta])).toEqual([['3', '6']]);
  });

  it('flashes nothing for a price first seen, and nothing after a clear', () => {
    const detector = createTradeDetector();
    detector.detect([row(2, 10)], fixedRunner, true, 0);
    expect(detector.live(0).flashes.size).toBe(0);
    detector.clear();
    detector.detect([row(2, 20)], fixedRunner, true, 1);
    expect(detector.live(1).flashes.size).toBe(0);
  });

  it.each([
    ['at the lowest back price', row(2, 0, 0, 80), 'lay'],
    ['at the highest lay price', row(1.98, 0, 120, 0), 'back'],
    ['back money only', row(2.5, 0, 0, 5), 'lay'],
    ['lay money only', row(1.5, 0, 5, 0), 'back'],
    ['above the back price', row(2.5, 0), 'lay'],
    ['below the lay price', row(1.5, 0), 'back'],
  ])('a trade %s flashes on the side it would match', (_name, r, expected) => expect(tradeFlashSide({ row: r, runnerData: fixedRunner })).toBe(expected));

  it('falls back to the last traded price, then to lay', () => {
    expect(tradeFlashSide({ row: row(3, 0), runnerData: { lastPriceTraded: 3, lowest: { back: 3 }, highest: { lay: 3 } } })).toBe('lay');
    expect(tradeFlashSide({ row: row(3, 0), runnerData: {} })).toBe('lay');
  });
});

describe('prices on screen', () => {
  it('writes only tick-table prices, in the user\'s odds type', async () => {
    const { ladderPaintConfig } = await import('./paintConfig');
    const decimal = ladderPaintConfig({}, { undocked: true });
    expect([decimal.formatPrice(2), decimal.formatPrice(2.01), decimal.formatPrice(1000)]).toEqual(['2.00', '', '1000']);
    const fractional = ladderPaintConfig({ global: { oddsDisplayType: 'fractional' } }, { undocked: true });
    expect(fractional.formatPrice(3)).toBe('2/1');
    expect(decimal.prices.every((price) => decimal.formatPrice(price) !== '')).toBe(true);
  });
});
