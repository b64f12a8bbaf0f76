// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createMarketEngines, createWorkerEngines } from './engines';
import type { Change, MarketState } from './types';

const { markets } = createMarketEngines();

const definition = (fields: Change = {}) => ({
  status: 'OPEN',
  inPlay: false,
  betDelay: 0,
  marketType: 'MATCH_ODDS',
  runners: [
    { id: 11, status: 'ACTIVE', sortPriority: 1 },
    { id: 22, status: 'ACTIVE', sortPriority: 2 },
  ],
  ...fields,
});
const image: Change = { id: '1.5', marketDefinition: definition(), img: true, rc: [{ id: 22, atb: [[2, 10]] }] };
const opened = () => markets.create({ id: '1.5' }).updated as MarketState;
const feed = (market: MarketState, ...changes: Change[]) =>
  changes.reduce<{ market: MarketState; actions: unknown[] }>(
    (state, change) => {
      const result = markets.update(state.market, change, {});
      return { market: result.updated as MarketState, actions: [...state.actions, ...result.actions] };
    },
    { market, actions: [] },
  );
const types = (actions: unknown[]) => actions.map((action) => (action as { type: string }).type);

describe('creating a market', () => {
  it('merges the definition flat and keeps the runners in arrival order', () => {
    const market = markets.create({ ...image, tv: 50 }, { currencyCode: 'EUR', currencyExchangeRates: { EUR: { rate: 2 } } }).updated;
    expect(market).toMatchObject({ marketId: '1.5', id: '1.5', status: 'OPEN', marketType: 'MATCH_ODDS', totalMatched: 100, _internalShouldLoad: true });
    expect(market?.runners.map((runner) => [runner.selectionId, runner.sortPriority])).toEqual([['22', 2], ['11', 1]]);
    expect(market?.runners[0]?.state['2']?.lay).toBe(20);
    expect(Object.keys(market ?? {})).not.toContain('marketDefinition');
    expect(Object.keys(market ?? {})).not.toContain('rc');
  });

  it('takes REST runners and fills the id from the market id', () => {
    const market = markets.create({ marketId: '1.9', marketName: 'Match Odds', runners: [{ selectionId: 3, runnerName: 'Draw' }] }).updated;
    expect(market).toMatchObject({ id: '1.9', marketName: 'Match Odds' });
    expect(market?.runners[0]).toMatchObject({ selectionId: '3', runnerName: 'Draw' });
  });

  it('gives nothing without an id', () => {
    expect(markets.create({ marketName: 'x' })).toEqual({});
  });
});

describe('updating a market', () => {
  it('returns the same object and no actions for the same line twice', () => {
    const line = { id: '1.5', rc: [{ id: 11, atb: [[1.9, 5]], ltp: 1.9, tv: 5 }], tv: 5 };
    const { market } = feed(opened(), image, line);
    const again = markets.update(market, line, {});
    expect(again.updated).toBe(market);
    expect(again.actions).toEqual([]);
  });

  it('copies only the runner that changed', () => {
    const { market } = feed(opened(), image);
    const moved = markets.update(market, { id: '1.5', rc: [{ id: 11, atl: [[3, 1]] }] }, {}).updated as MarketState;
    expect(moved.runners).not.toBe(market.runners);
    expect(moved.runners[0]).toBe(market.runners[0]);
    expect(moved.runners[1]).not.toBe(market.runners[1]);
    expect(moved._internalShouldLoad).toBe(false);
  });

  it('puts market actions before runner actions, in the order of the changes', () => {
    const { actions } = feed(
      opened(),
      image,
      { id: '1.5', marketDefinition: definition({ status: 'SUSPENDED', runners: [{ id: 11, status: 'REMOVED' }, { id: 22, status: 'ACTIVE' }] }) },
      { id: '1.5', marketDefinition: definition({ inPlay: true }) },
    );
    expect(types(actions)).toEqual(['market_became_open', 'market_became_suspended', 'runner_status_change', 'market_became_open', 'market_became_live', 'runner_status_change']);
  });

  it('reports a closed REST book and empties the pending lists', () => {
    let { market } = feed(opened(), image);
    market = markets.update(market, { id: '1.5', _pending_bet_instructions: [{ id: 22, _pending_bets: [{ _action: 'add', type: 'suspended' }] }] }, {}).updated as MarketState;
    expect(market.runners.find((runner) => runner.selectionId === '22')?.activeOrders.pending).toHaveLength(1);
    const book = { marketId: '1.5', status: 'CLOSED', runners: [{ selectionId: 11 }, { selectionId: 22 }] };
    const { updated, actions } = markets.update(market, book, {});
    expect(types(actions)).toEqual(['market_became_closed']);
    expect(updated?.runners.every((runner) => runner.activeOrders.pending.length === 0)).toBe(true);
  });

  it('reports going in play once from REST books', () => {
    const { actions } = feed(opened(), { marketId: '1.5', inplay: false, status: 'OPEN' }, { marketId: '1.5', inplay: true }, { marketId: '1.5', inplay: true });
    expect(types(actions)).toEqual(['market_became_open', 'market_became_live']);
  });
});

describe('market balance', () => {
  const matched = { id: '1.5', orc: [{ id: 22, mb: [[3, 10]] }] };

  it('is recomputed when matched orders change and kept when only prices move', () => {
    const { market } = feed(opened(), image, { id: '1.5', rc: [{ id: 22, atb: [[2.5, 50]], atl: [[2.52, 50]] }] }, matched);
    expect(market.marketBalance.marketPnL).toEqual({ '11': -10, '22': 19 });
    expect(market.marketBalance.byRunner['22']).toMatchObject({ exposure: 30, stakeLiability: 10 });
    expect(market.marketBalance.profit).toBeCloseTo((3 / 2.52 - 1) * 10 * 0.95, 2);
    expect(market.marketBalance.cashout).toBe(true);
    const moved = markets.update(market, { id: '1.5', rc: [{ id: 22, atl: [[2.54, 5]] }] }, {}).updated as MarketState;
    expect(moved.marketBalance).toBe(market.marketBalance);
  });

  it('counts matched money once when a partly voided order comes with the matched totals', () => {
    const voided = { id: 'b1', p: 3, s: 10, side: 'B', status: 'EC', sm: 6, sr: 0, sv: 4, sl: 0, sc: 0, avp: 3 };
    const { market } = feed(opened(), image, { id: '1.5', orc: [{ id: 22, uo: [voided], mb: [[3, 6]] }] });
    expect(market.marketBalance.marketPnL['22']).toBeCloseTo(11.4, 9);
    expect(market.marketBalance.marketPnL['11']).toBeCloseTo(-6, 9);
    expect(market.marketBalance.byRunner['22']).toMatchObject({ exposure: 18, stakeLiability: 6 });
  });

  it('counts a position once in the two-runner mirror view, and the trade value with it', () => {
    const shark = { marketGlobal: { tradingSharkMode: true } };
    const priced = { id: '1.5', rc: [{ id: 22, atl: [[2.5, 10]] }, { id: 11, atl: [[1.7, 10]] }] };
    // Backed 10 at 3.0, laid 10 at 2.5: closing at 2.5 locks in (3.0 / 2.5 − 1) × 10 = 2, 1.90 after commission.
    const closed = { id: '1.5', orc: [{ id: 22, mb: [[3, 10]], ml: [[2.5, 10]] }] };
    let market = feed(opened(), image, priced).market;
    market = markets.update(market, closed, shark).updated as MarketState;
    expect(market.marketBalance.profit).toBe(1.9);
    const marketTrade = markets.calculateExposureAndTrade(market, shark);
    const trades = markets.calculateTrades({ marketTrade, marketBalance: market.marketBalance, marketPnL: market.marketBalance.marketPnL });
    expect(trades).toMatchObject({ show: true, liability: 0 });
    expect(trades.value).toBeCloseTo(1.9, 9);
  });

  it.each([
    ['plain', {}],
    ['two-runner mirror', { marketGlobal: { tradingSharkMode: true } }],
  ])('is the same through the market worker’s engines, whose records make their summary when read (%s view)', (_view, settings) => {
    const lines: Change[] = [
      image,
      { id: '1.5', rc: [{ id: 22, atb: [[2.5, 50]], atl: [[2.52, 50]] }, { id: 11, atl: [[1.7, 10]] }] },
      { id: '1.5', orc: [{ id: 22, mb: [[3, 10]], ml: [[2.5, 4]] }] },
    ];
    const merged = (engines: typeof markets) => {
      const market = engines.updateAll(engines.create({ id: '1.5' }).updated as MarketState, lines, settings).updated as MarketState;
      return { balance: market.marketBalance, trade: engines.calculateExposureAndTrade(market, settings) };
    };
    const window = merged(markets);
    expect(window.balance.cashout).toBe(true);
    expect(merged(createWorkerEngines().markets)).toEqual(window);
  });

  it('uses the settings’ commission, 5 % when they name none', () => {
    const free = feed(opened(), image).market;
    const withNone = markets.update(free, { ...matched }, { betCommission: 0 }).updated as MarketState;
    expect(withNone.marketBalance.marketPnL['22']).toBe(20);
    expect(markets.calculateMarketBalance(withNone).marketPnL['22']).toBe(19);
  });

  it('suggests the trade that flattens a position', () => {
    const { market } = feed(opened(), image, { id: '1.5', rc: [{ id: 22, atl: [[2.5, 5], [2.52, 5]] }] }, matched);
    const trade = markets.calculateExposureAndTrade(market, {});
    expect(trade['22']).toEqual({ exposure: 30, net: 10, trade: { side: 'lay', size: 12, price: 2.52, bestPrice: 2.5, isValid: true } });
    expect(trade['11']).toEqual({ exposure: 0, net: 0, trade: null });
    expect(markets.calculateTrades({ marketTrade: trade, marketBalance: { profit: 2 }, marketPnL: { a: -10, b: 19 } })).toEqual({ show: true, value: 12, liability: -10 });
    expect(markets.calculateTrades({ marketTrade: { x: { exposure: 0, net: 0, trade: null } } })).toEqual({ show: false, value: null });
  });
});

describe('updating a market with a batch of changes', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2024-05-01T12:00:00Z'));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  const changes: Change[] = [
    image,
    { id: '1.5', rc: [{ id: 11, atb: [[1.9, 5]], atl: [[2, 3]], trd: [[1.9, 2]], ltp: 1.9, tv: 2 }], tv: 2 },
    { id: '1.5', rc: [{ id: 11, atb: [[1.9, 6]], ltp: 2, tv: 4 }, { id: 22, atl: [[2.5, 1]] }], tv: 4 },
    { id: '1.5', orc: [{ id: 22, mb: [[3, 10]] }] },
    { id: '1.5', rc: [{ id: 11, atb: [[1.9, 5]], ltp: 1.9 }, { id: 33, atb: [[4, 1]] }] },
    { id: '1.5', marketDefinition: definition({ status: 'SUSPENDED', inPlay: true }) },
    { id: '1.5', rc: [{ id: 22, atl: [[2.5, 0]] }] },
  ];

  it('gives what the changes one by one give, actions in the same order', () => {
    const one = feed(opened(), ...changes);
    const all = markets.updateAll(opened(), changes, {});
    expect(all.updated).toEqual(one.market);
    expect(Object.keys(all.updated ?? {})).toEqual(Object.keys(one.market));
    expect(all.actions).toEqual(one.actions);
  });

  it('finds each runner by the ids the record before carried, after a runner is added and on an older record', () => {
    const older = markets.updateAll(feed(opened(), image).market, [changes[1] as Change], {}).updated as MarketState;
    const added = markets.updateAll(older, [{ id: '1.5', rc: [{ id: 33, atb: [[4, 1]] }] }], {}).updated as MarketState;
    const moved = markets.updateAll(added, [{ id: '1.5', rc: [{ id: 33, atb: [[5, 2]] }, { id: 22, atb: [[2, 7]] }] }], {}).updated as MarketState;
    const runnerOf = (market: MarketState, id: string) => market.runners.find((runner) => runner.selectionId === id);
    expect(moved.runners.map((runner) => runner.selectionId)).toEqual(['22', '11', '33']);
    expect(runnerOf(moved, '33')?.state).toEqual({ 4: { lay: 1, back: 0, traded: 0 }, 5: { lay: 2, back: 0, traded: 0 } });
    expect(runnerOf(moved, '22')?.state['2']?.lay).toBe(7);

    const fromOlder = markets.updateAll(older, [{ id: '1.5', rc: [{ id: 11, atb: [[1.9, 8]] }] }], {}).updated as MarketState;
    expect(fromOlder.runners.map((runner) => runner.selectionId)).toEqual(['22', '11']);
    expect(runnerOf(fromOlder, '11')?.state['1.9']?.lay).toBe(8);
    expect(runnerOf(added, '33')?.state).toEqual({ 4: { lay: 1, back: 0, traded: 0 } });
  });

  it('keeps the market and gives no actions when no change moves it', () => {
    const { market } = feed(opened(), ...changes);
    const again = markets.updateAll(market, [changes[6] as Change, changes[6] as Change], {});
    expect(again.updated).toBe(market);
    expect(again.actions).toEqual([]);
  });
});
