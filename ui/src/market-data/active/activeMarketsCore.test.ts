import { describe, expect, it, vi } from 'vitest';
import { createMarketEngines } from '../engine/engines';
import { createMarketService } from '../engine/marketService';
import type { MarketState } from '../engine/types';
import { createActiveMarketsCore, mergeNewer, type CoreTimers, type StreamRole } from './activeMarketsCore';
import { appendActions } from './actionsQueue';
import { marketIdOfLabel } from './currentMarket';

const engines = createMarketEngines();
const service = createMarketService({ markets: engines.markets, exchangeToken: '', exchange: {}, makeMarketRequests: () => null });
const empty = (id: string) => engines.markets.create({ id }).updated as MarketState;
const line = (id: string, ltp: number) => JSON.stringify({ op: 'mcm', mc: [{ id, rc: [{ id: 7, ltp }] }] });

function setup(role: StreamRole) {
  let clock = 1000;
  const timeouts: (() => void)[] = [];
  const frames: (() => void)[] = [];
  const timers: CoreTimers = {
    setTimeout: (callback) => timeouts.push(callback),
    clearTimeout: () => undefined,
    requestFrame: (callback) => frames.push(callback),
    now: () => clock,
    hidden: () => false,
    yieldTask: (callback) => timeouts.push(callback),
  };
  const actions: unknown[] = [];
  const core = createActiveMarketsCore({
    role: () => role,
    service: () => service,
    settings: () => ({}),
    pushActions: (list) => actions.push(...list),
    timers,
  });
  // A window whose market has not loaded keeps polling; a few rounds are enough.
  const run = () => {
    for (let round = 0; round < 50 && (timeouts.length || frames.length); round++) {
      (timeouts.shift() ?? frames.shift())?.();
      clock += 40;
    }
  };
  return { core, run, actions };
}

const worker: StreamRole = { ignoresStream: false, inWindowMarketId: null, handsToWorker: true };

describe('the stream client of a window', () => {
  it('hands whole lines to the worker queue as the text they came in, a cut line once its end arrives', () => {
    const { core, run } = setup(worker);
    const text = `${line('1.1', 2)}\r\n${line('1.1', 3)}`;
    core.addStreamUpdate({ payload: text.slice(0, text.length - 5) });
    run();
    expect(core.takeWorkerItems()).toEqual([`${line('1.1', 2)}\r\n`]);
    core.addStreamUpdate({ payload: `${text.slice(text.length - 5)}\r\n` });
    run();
    expect(core.takeWorkerItems()).toEqual([`${line('1.1', 3)}\r\n`]);
  });

  it('ignores every batch in the main window in undock mode', () => {
    const { core, run } = setup({ ...worker, ignoresStream: true });
    core.addStreamUpdate({ payload: `${line('1.1', 2)}\r\n` });
    run();
    expect(core.takeWorkerItems()).toEqual([]);
    expect(core.pendingCount()).toBe(0);
  });

  it('merges its own market in the window once it is open, and shows it on the next frame', () => {
    const { core, run } = setup({ ignoresStream: false, inWindowMarketId: '1.1', handsToWorker: true });
    core.addStreamUpdate(`${line('1.1', 2)}\r\n${line('1.2', 5)}\r\n`);
    run();
    expect(core.pendingCount()).toBe(1);
    core.addMarket(empty('1.1'));
    core.addStreamUpdate(`${line('1.1', 3)}\r\n`);
    run();
    expect(core.pendingCount()).toBe(0);
    expect(core.committed().activeMarkets['1.1']?.runners[0]?.lastPriceTraded).toBe(3);
  });

  it('applies a worker result to markets still held and keeps names healed meanwhile', () => {
    const { core, actions, run } = setup(worker);
    core.addMarket(empty('1.1'));
    const merged = engines.markets.update(empty('1.1'), { id: '1.1', rc: [{ id: 7, ltp: 4 }] }).updated as MarketState;
    const named = { ...core.live()['1.1'], runners: [{ ...merged.runners[0], runnerName: 'Home' }] } as MarketState;
    core.setLive({ '1.1': named });
    const version = core.committed().commitVersion;
    const liveSeen: (number | undefined)[] = [];
    core.subscribeLive(() => liveSeen.push(core.live()['1.1']?.runners[0]?.lastPriceTraded));
    core.applyWorkerResult({ updated: { '1.1': merged, '1.9': empty('1.9') }, actions: [{ scope: 'market', type: 'x', marketId: '1.1' }] });
    // Views drawn from the live map hear of the merge at once, before its commit.
    expect(liveSeen).toEqual([4]);
    expect(core.committed().commitVersion).toBe(version);
    // A result for markets no longer held leaves the live map as it was: nothing to hear.
    core.applyWorkerResult({ updated: { '1.9': empty('1.9') }, actions: [] });
    expect(liveSeen).toEqual([4]);
    const held = core.live()['1.1'] as MarketState;
    expect(held.runners[0]?.runnerName).toBe('Home');
    expect(held.runners[0]?.lastPriceTraded).toBe(4);
    expect(core.live()['1.9']).toBeUndefined();
    expect(actions).toHaveLength(1);
    // Within 32 ms of the last commit, the next one waits for its turn.
    run();
    expect(core.committed().commitVersion).toBe(version + 1);
  });

  it('removes a market with its queued changes and strips it in place', () => {
    const onRemoved = vi.fn();
    const core = createActiveMarketsCore({
      role: () => ({ ...worker, handsToWorker: false }),
      service: () => service,
      settings: () => ({}),
      pushActions: () => undefined,
      timers: { setTimeout: () => 0, clearTimeout: () => undefined, requestFrame: () => undefined, now: () => 0, hidden: () => false, yieldTask: () => undefined },
      onRemoved,
    });
    const market = empty('1.1');
    core.addMarket(market);
    core.addStreamUpdate([{ id: '1.1', tv: 1 }, { id: '1.2', tv: 1 }]);
    core.removeMarket('1.1');
    expect(core.live()).toEqual({});
    // The batch's text stays queued: the worker no longer holds the market and drops its changes.
    expect(core.pendingCount()).toBe(1);
    expect((market as Record<string, unknown>).runners).toBeUndefined();
    expect(onRemoved).toHaveBeenCalledWith('1.1');
  });
});

describe('small rules of the live map', () => {
  it('keeps the newest 1000 actions and warns', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const make = (n: number) => Array.from({ length: n }, (_, i) => ({ scope: 'market' as const, type: String(i), marketId: '1' }));
    const queue = appendActions(make(500), make(600));
    expect(queue).toHaveLength(1000);
    expect(queue.at(-1)?.type).toBe('599');
    expect(warn).toHaveBeenCalledTimes(1);
    warn.mockRestore();
  });

  it.each([
    ['1_200806927:::marketView', '1.200806927'],
    ['1_2::::47972', '1.2'],
    ['main', null],
    [':::marketView', null],
  ])('the label %s names market %s', (label, id) => expect(marketIdOfLabel(label)).toBe(id));

  it('a result without a heal keeps its own object', () => {
    const market = empty('1.1');
    expect(mergeNewer(market, market)).toBe(market);
  });
});
