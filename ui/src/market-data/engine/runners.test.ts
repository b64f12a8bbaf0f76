// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { HISTORY_LIMIT, createRunners } from './runners';
import { createTicks } from './ticks';
import type { Change, EngineSettings, LadderMap, PriceLevel, RunnerState } from './types';

const ticks = createTicks();
const runners = createRunners(ticks);
const market: Change = { id: '1.1' };
const EURO: EngineSettings = { currencyCode: 'EUR', currencyExchangeRates: { EUR: { rate: 1.15 } } };

const create = (change: Change, settings: EngineSettings = {}) => runners.create(change, market, settings).updated as RunnerState;
const step = (runner: RunnerState, change: Change, marketChange: Change = market) =>
  runners.update(runner, { id: 7, ...change }, marketChange, {});
const apply = (runner: RunnerState, ...changes: Change[]) =>
  changes.reduce<RunnerState>((current, change) => step(current, change).updated as RunnerState, runner);

const unmatched = (size: number, price: number, extra: Change = {}) => ({
  id: 'b1', p: price, s: size, side: 'B', status: 'E', sm: 0, sr: size, sl: 0, sc: 0, sv: 0, pd: 1, ...extra,
});

describe('ladder state', () => {
  it('maps the stream’s atb to the lay column and atl to the back column', () => {
    const runner = create({ id: 7, atb: [[2, 10]], atl: [[2.02, 20]], trd: [[2, 5]] });
    expect(runner.state).toEqual({ '2': { lay: 10, back: 0, traded: 5 }, '2.02': { lay: 0, back: 20, traded: 0 } });
    expect(runner.id).toBe('7');
    expect(runner.selectionId).toBe('7');
    expect(runner.marketId).toBe('1.1');
    expect(runner.fullState).toBe(runner.state);
  });

  it('keeps a level sent with size 0 but leaves it out of the grid and the summary', () => {
    const runner = apply(create({ id: 7, atb: [[2, 10], [1.99, 5]] }), { atb: [[2, 0]] });
    expect(runner.state['2']).toEqual({ lay: 0, back: 0, traded: 0 });
    expect(runner.grid.lowest.lay).toEqual([{ price: 1.99, size: 5 }]);
    expect(runner.highest.lay).toBe(1.99);
    expect(runner.sum.lay).toBe(5);
  });

  it('rebuilds the ladder from an image alone', () => {
    const before = create({ id: 7, atb: [[2, 10]], trd: [[2, 4]] });
    const after = step(before, { atl: [[3, 1]] }, { id: '1.1', img: true }).updated as RunnerState;
    expect(after.state).toEqual({ '3': { lay: 0, back: 1, traded: 0 } });
  });

  it('lays the best-price levels over the full depth', () => {
    const runner = create({ id: 7, atb: [[2, 10], [1.99, 5]], bdatb: [[0, 2, 12], [1, 1.98, 3]] });
    expect(runner.state['2']?.lay).toBe(10);
    expect(runner.fullState['2']?.lay).toBe(12);
    expect(runner.fullState['1.98']?.lay).toBe(3);
    expect(runner.highest.lay).toBe(2);
  });

  it('returns the runner itself for a change that changes nothing', () => {
    const change = { atb: [[2, 10]], atl: [[2.02, 20]], ltp: 2, tv: 100 };
    const runner = apply(create({ id: 7 }), change);
    const again = step(runner, change);
    expect(again.updated).toBe(runner);
    expect(again.actions).toEqual([]);
  });

  it('keeps the summary objects that did not change', () => {
    const runner = create({ id: 7, atb: [[2, 10]], atl: [[2.02, 20]] });
    const moved = apply(runner, { atb: [[1.5, 1]] });
    expect(moved.highest).toBe(runner.highest);
    expect(moved.sum).not.toBe(runner.sum);
  });

  it('makes a market worker record’s summary when first read, keeping the parts of the last one read that did not change', () => {
    const worker = createRunners(ticks, { ownViews: false });
    const runner = worker.create({ id: 7, atb: [[2, 10]], atl: [[2.02, 20]] }, market, {}).updated as RunnerState;
    const { highest, sum } = runner;
    const unread = worker.update(runner, { id: 7, atb: [[1.5, 1]] }, market, {}).updated as RunnerState;
    const moved = worker.update(unread, { id: 7, atl: [[2.02, 4]] }, market, {}).updated as RunnerState;
    expect(moved.highest).toBe(highest);
    expect(moved.sum).not.toBe(sum);
    expect(moved.sum).toEqual({ lay: 11, back: 4, traded: 0 });
    expect(moved.lowest).toEqual({ lay: 1.5, back: 2.02, traded: 1001 });
    expect(unread.lowest).toEqual({ lay: 1.5, back: 2.02, traded: 1001 });
    expect(Object.keys(moved)).not.toContain('lowest');
  });

  it('converts sizes to the account currency but never prices', () => {
    expect(create({ id: 7, atb: [[2.5, 10]], tv: 50 }, EURO).state).toEqual({ '2.5': { lay: 11.5, back: 0, traded: 0 } });
    expect(create({ id: 7, atb: [[2.5, 10.01]] }, { currencyCode: 'GBP', currencyExchangeRates: { GBP: { rate: 2 } } }).state['2.5']?.lay).toBe(10.01);
  });

  it('survives being copied across a message boundary', () => {
    const runner = create({ id: 7, atb: [[2, 10]], atl: [[2.02, 20]] });
    const copy = structuredClone(runner);
    expect(copy.state).toEqual(runner.state);
    const moved = apply(copy, { atb: [[2, 11]] });
    expect(moved.state).toEqual({ '2': { lay: 11, back: 0, traded: 0 }, '2.02': { lay: 0, back: 20, traded: 0 } });
    expect(moved.highest.lay).toBe(2);
  });
});

/** The summary straight from its definition, over every level. */
function summaryOf(state: LadderMap) {
  const columns = ['lay', 'back', 'traded'] as const;
  const prices = (column: (typeof columns)[number]) =>
    Object.keys(state)
      .map(Number)
      .filter((price) => (state[price] as PriceLevel)[column] > 0)
      .sort((a, b) => a - b);
  const per = (pick: (list: number[], column: (typeof columns)[number]) => number) =>
    Object.fromEntries(columns.map((column) => [column, pick(prices(column), column)]));
  const size = (price: number, column: (typeof columns)[number]) => (state[price] as PriceLevel)[column];
  const total = (list: number[], column: (typeof columns)[number]) => list.reduce((sum, price) => sum + size(price, column), 0);
  const layTop = total(prices('lay').slice(-3), 'lay');
  const backBottom = total(prices('back').slice(0, 3), 'back');
  return {
    highest: per((list) => list.at(-1) ?? 0.01),
    secondHighest: per((list) => list.at(-2) ?? 0.01),
    lowest: per((list) => list[0] ?? 1001),
    secondLowest: per((list) => list[1] ?? 1001),
    tallest: per((list, column) => Math.max(0, ...list.map((price) => size(price, column)))),
    sum: per(total),
    wom: layTop + backBottom ? layTop / (layTop + backBottom) : 0,
  };
}

describe('price summary', () => {
  it('weighs the three best levels each side', () => {
    const runner = create({
      id: 7,
      atb: [[2, 100], [1.99, 100], [1.98, 100], [1.5, 1000]],
      atl: [[2.02, 300], [2.04, 300], [2.06, 300], [10, 1000]],
    });
    expect(runner.wom).toEqual({ lay: 0.25, back: 0.75 });
    expect(runner.womTotal).toEqual({ lay: 1300 / 3200, back: 1900 / 3200 });
    expect(runner.secondHighest.lay).toBe(1.99);
    expect(runner.secondLowest.back).toBe(2.04);
    expect(runner.tallest).toEqual({ lay: 1000, back: 1000, traded: 0 });
  });

  it('has no prices on an empty ladder', () => {
    const runner = create({ id: 7 });
    expect(runner.highest).toEqual({ lay: 0.01, back: 0.01, traded: 0.01 });
    expect(runner.lowest).toEqual({ lay: 1001, back: 1001, traded: 1001 });
    expect(runner.wom).toEqual({ lay: 0, back: 0 });
  });

  it('stays equal to a summary of the whole ladder through random changes', () => {
    let seed = 7;
    const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
    const pick = () => ticks.default[Math.floor(random() * 350)] as number;
    const size = () => (random() < 0.35 ? 0 : Math.round(random() * 500) / 100);
    let runner = create({ id: 7 });
    for (let i = 0; i < 100; i++) {
      const pairs = () => Array.from({ length: 1 + Math.floor(random() * 3) }, () => [pick(), size()]);
      runner = apply(runner, { atb: pairs(), atl: pairs(), trd: pairs() });
      const whole = summaryOf(runner.fullState);
      for (const key of ['highest', 'secondHighest', 'lowest', 'secondLowest', 'tallest'] as const) {
        expect(runner[key]).toEqual(whole[key]);
      }
      expect(runner.sum.lay).toBeCloseTo(whole.sum.lay as number, 6);
      expect(runner.wom.lay).toBeCloseTo(whole.wom, 9);
    }
  });
});

describe('a runner across the message boundary', () => {
  const across = (runner: RunnerState, worker?: RunnerState, page?: RunnerState) =>
    runners.fromWire(structuredClone(runners.toWire(runner, worker)), page);

  it('brings orders that moved and keeps the page’s own when only the ladder moved', () => {
    const held = apply(create({ id: 7, atb: [[2, 10]] }), { uo: [unmatched(10, 2)] });
    const page = across(held);
    const priced = apply(held, { atb: [[2, 12]] });
    const ordered = apply(held, { atb: [[2, 11]], uo: [unmatched(10, 2, { sm: 4, sr: 6 })] });
    const pricedOnPage = across(priced, held, page);
    expect(pricedOnPage.activeOrders).toBe(page.activeOrders);
    expect(pricedOnPage.virtualBets).toBe(page.virtualBets);
    const orderedOnPage = across(ordered, held, page);
    expect(orderedOnPage.activeOrders).toEqual(ordered.activeOrders);
    expect(ordered.activeOrders).not.toEqual(held.activeOrders);
    for (const [sent, made] of [[priced, pricedOnPage], [ordered, orderedOnPage]] as const) expect(made.state).toEqual(sent.state);
  });
});

describe('orders', () => {
  it('turns order stream fields into bets', () => {
    const runner = create({ id: 7, runnerName: 'Nadal', uo: [unmatched(10, 2, { pt: 'P', ot: 'L', rfo: 'ref', xyz: 1 })] });
    expect(runner.activeOrders.unmatched).toEqual([
      {
        betId: 'b1',
        price: 2,
        size: 10,
        side: 'BACK',
        status: 'EXECUTABLE',
        persistenceType: 'PERSIST',
        orderType: 'LIMIT',
        placedDate: 1,
        sizeMatched: 0,
        sizeRemaining: 10,
        sizeLapsed: 0,
        sizeCancelled: 0,
        sizeVoided: 0,
        customerOrderRef: 'ref',
        runnerName: 'Nadal',
        selectionId: '7',
        _internalToMatch: 0,
      },
    ]);
    expect(runner.activeOrders.unmatchedByPrice['2']).toMatchObject({ sumSizeRemaining: 10, lay: [] });
  });

  it('tracks the money ahead of an unmatched bet', () => {
    let runner = create({ id: 7, atl: [[2, 100]] });
    runner = apply(runner, { uo: [unmatched(10, 2)] });
    expect(runner.activeOrders.unmatched[0]?._internalToMatch).toBe(100);
    runner = apply(runner, { trd: [[2, 30]], atl: [[2, 70]] });
    expect(runner.activeOrders.unmatched[0]?._internalToMatch).toBe(70);
    runner = apply(runner, { uo: [unmatched(10, 2, { sm: 2, sr: 8 })] });
    expect(runner.activeOrders.unmatched[0]?._internalToMatch).toBe(0);
  });

  it('makes matched entries from the matched totals and drops them at 0', () => {
    let runner = apply(create({ id: 7 }), { mb: [[2.5, 10]], ml: [[3, 4]] });
    expect(runner.activeOrders.matched).toMatchObject([
      { price: 2.5, size: 10, side: 'BACK', avgPriceMatched: 2.5, sizeMatched: 10, _fullMatched: true },
      { price: 3, size: 4, side: 'LAY', status: 'EXECUTION_COMPLETE' },
    ]);
    const placed = runner.activeOrders.matched[0]?._placedDate;
    runner = apply(runner, { mb: [[2.5, 12]] });
    expect(runner.activeOrders.matched[0]).toMatchObject({ sizeMatched: 12, _placedDate: placed });
    runner = apply(runner, { mb: [[2.5, 0]] });
    expect(runner.activeOrders.matched.map((bet) => bet.side)).toEqual(['LAY']);
  });

  it.each([
    ['part', { sm: 4, sr: 6 }, false],
    ['all', { sm: 10, sr: 0, status: 'EC' }, true],
  ])('reports a bet matching in %s', (_name, fields, isFullMatch) => {
    const runner = apply(create({ id: 7 }), { uo: [unmatched(10, 2)] });
    const { actions } = step(runner, { uo: [unmatched(10, 2, fields)] });
    expect(actions).toMatchObject([{ type: 'bet_matched', fromValue: 0, toValue: fields.sm, isFullMatch, selectionId: '7' }]);
  });

  it('replaces the orders with an image, keeping queue positions', () => {
    const runner = apply(create({ id: 7, atl: [[2, 50]] }), { uo: [unmatched(10, 2), unmatched(5, 3, { id: 'b2' })] });
    const imaged = apply(runner, { fullImage: true, uo: [unmatched(10, 2)] });
    expect(imaged.activeOrders.unmatched).toHaveLength(1);
    expect(imaged.activeOrders.unmatched[0]?._internalToMatch).toBe(50);
  });

  it('takes the earliest matched order as the first matched bet, once', () => {
    const runner = apply(create({ id: 7 }), { uo: [unmatched(10, 2, { sm: 3, sr: 7, pd: 5 }), unmatched(4, 3, { id: 'b0', sm: 1, sr: 3, pd: 2 })] });
    expect(runner._firstMatchedBet?.betId).toBe('b0');
    expect(apply(runner, { uo: [unmatched(9, 4, { id: 'b9', sm: 9, sr: 0, pd: 0 })] })._firstMatchedBet?.betId).toBe('b0');
  });
});

describe('plain fields, history and actions', () => {
  it('reports a status change', () => {
    const runner = create({ id: 7, status: 'ACTIVE', sortPriority: 1 });
    const { updated, actions } = step(runner, { status: 'REMOVED', sortPriority: 1 });
    expect(updated?.status).toBe('REMOVED');
    expect(actions).toEqual([{ scope: 'runner', type: 'runner_status_change', marketId: '1.1', selectionId: '7', fromValue: 'ACTIVE', toValue: 'REMOVED' }]);
  });

  it('keeps the newest last traded prices first, at most 50', () => {
    let runner = create({ id: 7, ltp: 1.01 });
    for (let i = 1; i <= HISTORY_LIMIT; i++) runner = apply(runner, { ltp: ticks.default[i] as number });
    expect(runner.lastTradedHistory).toHaveLength(HISTORY_LIMIT);
    expect(runner.lastTradedHistory[0]?.value).toBe(ticks.default[HISTORY_LIMIT]);
    expect(runner.lastTradedHistory.map((entry) => entry.value)).not.toContain(1.01);
    expect(apply(runner, { ltp: ticks.default[HISTORY_LIMIT] as number, tv: 3 }).lastTradedHistory).toBe(runner.lastTradedHistory);
  });

  it('turns a watcher’s stub into an action with the watched values as text', () => {
    const runner = create({ id: 7, ltp: 2 });
    const { actions } = runners.update(runner, { id: 7, ltp: 2.5 }, market, {}, [
      () => ({ type: 'ltp_moved', property: 'lastPriceTraded' }),
    ]);
    expect(actions).toEqual([{ type: 'ltp_moved', property: 'lastPriceTraded', scope: 'runner', marketId: '1.1', selectionId: '7', fromValue: '2', toValue: '2.5' }]);
  });

  it('takes REST runner fields and totals', () => {
    const runner = runners.update(create({ id: 7 }), { selectionId: 7, runnerName: 'Nadal', lastPriceTraded: 1.8, totalMatched: 99 }, { marketId: '1.1' }, {}).updated;
    expect(runner).toMatchObject({ runnerName: 'Nadal', lastPriceTraded: 1.8, totalMatched: 99, id: '7' });
  });
});

describe('pending follow-up orders', () => {
  const pending = (items: Change[]) => ({ id: 7, _pending_bets: items });

  it('adds, updates and removes items by reference', () => {
    let runner = create({ id: 7 });
    runner = runners.update(runner, pending([{ _action: 'add', type: 'stop_loss', betId: 'b1', price: 2 }]), market, {}).updated as RunnerState;
    const [item] = runner.activeOrders.pending;
    expect(item).toMatchObject({ type: 'stop_loss', parentBetId: 'b1', marketId: '1.1', selectionId: '7', price: 2 });
    expect(item?.ref).toMatch(/^tr-[0-9a-f]{18}$/);
    expect(item?.customerOrderRef).toBe(item?.ref);
    runner = runners.update(runner, pending([{ _action: 'update', ref: item?.ref, price: 2.2 }]), market, {}).updated as RunnerState;
    expect(runner.activeOrders.pending[0]?.price).toBe(2.2);
    runner = runners.update(runner, pending([{ _action: 'remove', ref: item?.ref }]), market, {}).updated as RunnerState;
    expect(runner.activeOrders.pending).toEqual([]);
  });

  it('ignores kinds it does not know and fires fill-or-kill items', () => {
    const { updated, actions } = runners.update(
      create({ id: 7 }),
      pending([{ _action: 'add', type: 'other' }, { _action: 'add', type: 'fill_kill', betId: 'b1' }]),
      market,
      {},
    );
    expect(updated?.activeOrders.pending.map((item) => item.type)).toEqual(['fill_kill']);
    expect(actions).toMatchObject([{ type: 'fill_kill_trigger', selectionId: '7', bet: { type: 'fill_kill' } }]);
  });

  it.each([
    ['OPEN', ['stop_loss']],
    ['CLOSED', []],
  ])('after a market status %s keeps %o', (status, kept) => {
    let runner = create({ id: 7 });
    for (const type of ['suspended', 'stop_loss']) {
      runner = runners.update(runner, pending([{ _action: 'add', type }]), market, {}).updated as RunnerState;
    }
    const after = runners.update(runner, { id: 7, selectionId: 7 }, { marketId: '1.1', status }, {}).updated;
    expect(after?.activeOrders.pending.map((item) => item.type)).toEqual(kept);
  });
});
