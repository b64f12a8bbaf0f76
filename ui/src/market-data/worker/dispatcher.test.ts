// @vitest-environment node
import { readFileSync } from 'node:fs';
import { describe, expect, it, vi } from 'vitest';
import { createDispatcher, STALL_AFTER_MS, type WorkerLike } from './dispatcher';
import { createRequestHandler } from './handleRequest';
import { createMarketSync } from './marketSync';
import type { MarketWorkerBatchResult, MarketWorkerResult } from './protocol';
import { createMarketEngines, createWorkerEngines } from '../engine/engines';
import type { EngineSettings, MarketState } from '../engine/types';
import { mergeMarketBatch, type BatchItem } from '../engine/batch';

/** A worker that keeps what it is sent and answers only when told. */
function silentWorker() {
  const worker: WorkerLike & { sent: unknown[]; answer(data: unknown): void; terminated: boolean } = {
    onmessage: null,
    onerror: null,
    onmessageerror: null,
    sent: [],
    terminated: false,
    postMessage(message) {
      this.sent.push(message);
    },
    terminate() {
      this.terminated = true;
    },
    answer(data) {
      this.onmessage?.({ data } as MessageEvent);
    },
  };
  return worker;
}

function setup() {
  let clock = 0;
  const workers: ReturnType<typeof silentWorker>[] = [];
  const queue: BatchItem[][] = [];
  const applied: unknown[] = [];
  const released: [string, string][] = [];
  const resets: number[] = [];
  const dispatcher = createDispatcher({
    createWorker: () => {
      const worker = silentWorker();
      workers.push(worker);
      return worker;
    },
    takeItems: () => queue.splice(0).flat(),
    buildRequest: (items) => ({ changedMarkets: {}, incomingBatchData: items }),
    applyResult: (result) => applied.push(result),
    now: () => clock,
    onRelease: (reason, detail) => released.push([reason, detail]),
    onWorkerReset: () => resets.push(workers.length),
  });
  return { dispatcher, workers, queue, applied, released, resets, advance: (ms: number) => (clock += ms) };
}

describe('market worker dispatch', () => {
  it('keeps one batch in flight and sends what gathered meanwhile as one message', () => {
    const { dispatcher, workers, queue, applied } = setup();
    queue.push(['a'], ['b']);
    dispatcher.tick();
    queue.push(['c']);
    dispatcher.tick();
    expect(workers[0]?.sent).toHaveLength(1);
    expect((workers[0]?.sent[0] as { incomingBatchData: unknown }).incomingBatchData).toEqual(['a', 'b']);
    workers[0]?.answer({ type: 'MARKET_REMOVED', marketId: '1.1' });
    expect(dispatcher.busy()).toBe(true);
    workers[0]?.answer({ updated: {}, actions: [] });
    expect(applied).toHaveLength(1);
    dispatcher.tick();
    expect((workers[0]?.sent[1] as { incomingBatchData: unknown }).incomingBatchData).toEqual(['c']);
  });

  it('replaces a worker that never answers at the first tick 15 s after the post, and ignores the old one', () => {
    const { dispatcher, workers, queue, applied, released, resets, advance } = setup();
    queue.push(['a']);
    dispatcher.tick();
    advance(STALL_AFTER_MS - 1);
    dispatcher.tick();
    expect(workers).toHaveLength(1);
    advance(51);
    queue.push(['b']);
    dispatcher.tick();
    expect(released).toEqual([['stalled', `afterMs=${STALL_AFTER_MS + 50}`]]);
    expect(workers[0]?.terminated).toBe(true);
    expect(workers).toHaveLength(2);
    expect((workers[1]?.sent[0] as { incomingBatchData: unknown }).incomingBatchData).toEqual(['b']);
    workers[0]?.answer({ updated: {}, actions: [] });
    expect(applied).toHaveLength(0);
    // The new worker holds no market: each start asks for a full send, made before the worker.
    expect(resets).toEqual([0, 1, 1]);
  });

  it('releases the latch on an error, a message error or a failed post and keeps the worker', () => {
    const { dispatcher, workers, queue, released, resets } = setup();
    queue.push(['a']);
    dispatcher.tick();
    workers[0]?.onerror?.({ message: 'boom', preventDefault: vi.fn() } as unknown as ErrorEvent);
    queue.push(['b']);
    dispatcher.tick();
    workers[0]?.onmessageerror?.({} as MessageEvent);
    (workers[0] as WorkerLike).postMessage = () => {
      throw new Error('could not clone');
    };
    queue.push(['c']);
    dispatcher.tick();
    expect(released).toEqual([['error', 'boom'], ['messageerror', 'uncloneable payload'], ['postmessage-threw', 'could not clone']]);
    expect(workers).toHaveLength(1);
    expect(dispatcher.busy()).toBe(false);
    // The worker's markets are in doubt after each: the start's reset and one per release.
    expect(resets).toHaveLength(4);
  });
});

describe('market worker messages', () => {
  const engines = createMarketEngines();
  const empty = (id: string) => engines.markets.create({ id }).updated as MarketState;
  const line = (id: string, ltp: number) => JSON.stringify({ op: 'mcm', mc: [{ id, rc: [{ id: 7, ltp }] }] });
  const runnerOf = (result: MarketWorkerResult, id: string) =>
    (result as MarketWorkerBatchResult).updated[id]?.runners[0] as (MarketState['runners'][number] & { _updateCount?: number }) | undefined;

  it('merges every change of a market in order, a text of several lines included, ignoring markets it does not hold', () => {
    const handle = createRequestHandler(engines);
    const lines = [`${line('1.5', 2)}\r\n${JSON.stringify({ op: 'mcm', mc: [{ id: '1.5', rc: [{ id: 7, ltp: 3 }] }, { id: '1.6', rc: [{ id: 1, ltp: 9 }] }] })}\r\n`, 'not json'];
    const result = handle({ changedMarkets: { '1.5': empty('1.5') }, incomingBatchData: lines });
    expect(Object.keys((result as MarketWorkerBatchResult).updated)).toEqual(['1.5']);
    expect(runnerOf(result, '1.5')?.lastPriceTraded).toBe(3);
  });

  it('holds its markets between messages until they are dropped, removed or all replaced', () => {
    const handle = createRequestHandler(engines);
    handle({ changedMarkets: { '1.5': empty('1.5'), '1.6': empty('1.6'), '1.7': empty('1.7') }, incomingBatchData: [line('1.5', 2)] });
    const next = handle({ changedMarkets: {}, incomingBatchData: [line('1.5', 3)] });
    expect(runnerOf(next, '1.5')).toMatchObject({ lastPriceTraded: 3, _updateCount: 2 });
    expect(handle({ type: 'REMOVE_MARKET', marketId: '1.6' })).toEqual({ type: 'MARKET_REMOVED', marketId: '1.6' });
    const afterDrop = handle({ changedMarkets: {}, droppedMarketIds: ['1.7'], incomingBatchData: [line('1.5', 4), line('1.6', 4), line('1.7', 4)] });
    expect(Object.keys((afterDrop as MarketWorkerBatchResult).updated)).toEqual(['1.5']);
    const replaced = handle({ replaceAll: true, changedMarkets: { '1.6': empty('1.6') }, incomingBatchData: [line('1.5', 5), line('1.6', 5)] });
    expect(Object.keys((replaced as MarketWorkerBatchResult).updated)).toEqual(['1.6']);
    expect(runnerOf(replaced, '1.6')?._updateCount).toBe(1);
  });
});

describe('the worker path across the message boundary', () => {
  const engines = createWorkerEngines();
  const two = JSON.stringify({ op: 'mcm', mc: [{ id: '1.5', rc: [{ id: 7, ltp: 2 }, { id: 8, ltp: 5 }] }] });
  const one = JSON.stringify({ op: 'mcm', mc: [{ id: '1.5', rc: [{ id: 7, ltp: 3 }] }] });

  it('sends back only the runners a batch moved, and the page keeps its own of the others, counted', () => {
    const handle = createRequestHandler(engines);
    const sync = createMarketSync();
    const live: Record<string, MarketState> = { '1.5': engines.markets.create({ id: '1.5' }).updated as MarketState };
    // One settings object throughout, as the window keeps it: new settings move every runner.
    const settings = {} as EngineSettings;
    const step = (line: string) => {
      const sent = structuredClone(handle(structuredClone(sync.request(live, [line], settings)))) as MarketWorkerBatchResult;
      const moved = sent.updated['1.5']?.runners.map((runner) => runner?.lastPriceTraded ?? null);
      const result = sync.complete(sent);
      live['1.5'] = result.updated['1.5'] as MarketState;
      sync.took('1.5', live['1.5']);
      return moved;
    };
    step(two);
    const [, pageRunner] = (live['1.5'] as MarketState).runners;
    expect(step(one)).toEqual([3, null]);
    const [moved, kept] = (live['1.5'] as MarketState).runners as (MarketState['runners'][number] & { _updateCount?: number })[];
    expect(kept).toBe(pageRunner);
    expect([moved?.lastPriceTraded, moved?._updateCount, kept?.lastPriceTraded, kept?._updateCount]).toEqual([3, 2, 5, 2]);
  });

  const tennis = readFileSync(new URL('../engine/testdata/tennis-match-odds.jsonl', import.meta.url), 'utf8').split('\n').filter(Boolean);
  const ladderLine = (rc: unknown[]) => JSON.stringify({ op: 'mcm', mc: [{ id: '1.5', rc }] });
  // Best-price levels make the full-depth ladder another one; 1.015 is off the tick table.
  const depth = [
    ladderLine([{ id: 7, atb: [[2, 10], [2.02, 4]], atl: [[2.04, 6]], trd: [[2, 3]], ltp: 2 }, { id: 8, atb: [[1.015, 5]], atl: [[3, 2]] }]),
    ladderLine([{ id: 7, bdatb: [[0, 2.02, 8]], bdatl: [[0, 2.04, 1]] }]),
    ladderLine([{ id: 7, atb: [[2, 0], [1.5, 9]], trd: [[2, 7]] }, { id: 8, atb: [[1.015, 0], [50, 1]] }]),
    ladderLine([{ id: 8, atl: [[1000, 2]], ltp: 1000 }]),
    ladderLine([{ id: 7, bdatb: [[0, 2.02, 0]], atb: [[2.02, 0]] }]),
    ladderLine([{ id: 8, atb: [[50, 3]] }, { id: 7, atl: [[2.04, 0]] }]),
  ];
  // Orders move on one runner while the other's ladder moves alone, then a line moves both.
  const order = (size: number, matched: number) => ({ id: 'b1', p: 2, s: size, side: 'B', status: 'E', sm: matched, sr: size - matched, sl: 0, sc: 0, sv: 0, pd: 1 });
  const orders = [
    ladderLine([{ id: 7, atb: [[2, 10]], uo: [order(10, 0)] }, { id: 8, atl: [[3, 2]] }]),
    ladderLine([{ id: 8, atl: [[3, 4]] }]),
    ladderLine([{ id: 7, atb: [[2, 8]] }]),
    ladderLine([{ id: 7, uo: [order(10, 4)] }]),
    ladderLine([{ id: 7, atb: [[2, 6]] }, { id: 8, atl: [[3, 0]] }]),
    ladderLine([{ id: 7, atb: [[2, 5]], uo: [order(10, 10)] }, { id: 8, atl: [[3.05, 1]] }]),
  ];
  const trades = Array.from({ length: 60 }, (_, i) => ladderLine([{ id: 7, ltp: 2 + (i % 7) / 50, trd: [[2, i]] }, ...(i % 5 ? [] : [{ id: 8, ltp: 3 }])]));
  const seen = (market: MarketState) =>
    market.runners.map((runner) => {
      const { state, fullState, grid, highest, secondHighest, lowest, secondLowest, sum, tallest, wom, womTotal, lastPriceTraded, virtualBets, lastTradedHistory, activeOrders } = runner;
      return { state, fullState, grid, highest, secondHighest, lowest, secondLowest, sum, tallest, wom, womTotal, lastPriceTraded, virtualBets, lastTradedHistory, activeOrders };
    });

  it.each([
    ['the recorded tennis lines, one a batch', tennis, 1],
    ['the recorded tennis lines, three a batch', tennis, 3],
    ['best-price levels and an off-table price', depth, 1],
    ['a price history past its limit, four lines a batch', trades, 4],
    ['orders moving apart from the ladders, one line a batch', orders, 1],
  ])('gives the page the ladders and summaries the worker holds after every batch: %s', (_name, lines, perBatch) => {
    const marketId = JSON.parse(lines[0] as string).mc[0].id as string;
    // Each batch's own time, so that the history entries of both merges match.
    let clock = Date.UTC(2026, 0, 1);
    const now = vi.spyOn(Date, 'now').mockImplementation(() => clock);
    const handle = createRequestHandler(engines);
    const sync = createMarketSync();
    const settings = {} as EngineSettings;
    const live: Record<string, MarketState> = { [marketId]: engines.markets.create({ id: marketId }).updated as MarketState };
    let expected: Record<string, MarketState> = { ...live };
    for (let at = 0, batch = 0; at < lines.length; at += perBatch, batch++) {
      clock += 1000;
      const items = lines.slice(at, at + perBatch);
      // Once midway the page sends its market again, as after a lost answer or pruning in place.
      if (batch === 2) sync.resend();
      const sent = structuredClone(handle(structuredClone(sync.request(live, items, settings)))) as MarketWorkerBatchResult;
      const result = sync.complete(sent);
      const merged = mergeMarketBatch(engines.markets, expected, items, settings).updated;
      expected = { ...expected, ...merged };
      for (const id in result.updated) {
        live[id] = result.updated[id] as MarketState;
        sync.took(id, live[id]);
      }
      expect(seen(live[marketId] as MarketState)).toEqual(seen(expected[marketId] as MarketState));
      // The market's own fields, most of them sent only when they moved, in the worker's order.
      const fieldsOf = (market: MarketState) => Object.entries(market).filter(([key]) => key !== 'runners');
      expect(fieldsOf(live[marketId] as MarketState)).toEqual(fieldsOf(expected[marketId] as MarketState));
      if (batch > 3) expect(sent.fieldsOnPrevious).toEqual([marketId]);
    }
    now.mockRestore();
  });

  it('fails loudly when a ladder came against a runner the page does not hold', () => {
    const handle = createRequestHandler(engines);
    const held = engines.markets.create({ id: '1.5' }).updated as MarketState;
    handle({ changedMarkets: { '1.5': held }, incomingBatchData: [two] });
    const sent = handle({ changedMarkets: {}, incomingBatchData: [one] }) as MarketWorkerBatchResult;
    const sync = createMarketSync();
    sync.request({}, [], {});
    expect(() => sync.complete(structuredClone(sent))).toThrow('its ladder came against a runner not held here');
  });

  it('fails loudly when a market\'s fields came against a copy the page does not hold', () => {
    const sync = createMarketSync();
    sync.request({}, [], {});
    const sent = { updated: { '1.5': { totalMatched: 3, runners: [] } }, actions: [], fieldsOnPrevious: ['1.5'] } as unknown as MarketWorkerBatchResult;
    expect(() => sync.complete(sent)).toThrow('market 1.5: its fields came against a copy the page does not hold');
  });

  it('fails loudly when the worker kept a runner the page does not hold', () => {
    const sync = createMarketSync();
    sync.request({}, [], {});
    const sent = { updated: { '1.5': { marketId: '1.5', runners: [null] } }, actions: [] } as unknown as MarketWorkerBatchResult;
    expect(() => sync.complete(sent)).toThrow('market 1.5: the worker kept runner 0, which the page does not hold');
  });
});

describe('markets sent to the worker', () => {
  const market = (id: string) => ({ marketId: id }) as unknown as MarketState;
  const settings = {} as EngineSettings;

  it('sends every market first, then only new or changed ones, names dropped ones, and all again after a reset', () => {
    const sync = createMarketSync();
    const [a, b, c] = [market('1.1'), market('1.2'), market('1.3')];
    const first = sync.request({ '1.1': a, '1.2': b }, ['x'], settings);
    expect(first).toMatchObject({ replaceAll: true, changedMarkets: { '1.1': a, '1.2': b }, droppedMarketIds: [], settings });
    const merged = market('1.1');
    sync.took('1.1', merged);
    const second = sync.request({ '1.1': merged, '1.3': c }, ['y'], settings);
    expect(second).toEqual({ replaceAll: false, changedMarkets: { '1.3': c }, droppedMarketIds: ['1.2'], incomingBatchData: ['y'] });
    const healed = market('1.1');
    expect(sync.request({ '1.1': healed, '1.3': c }, [], settings).changedMarkets).toEqual({ '1.1': healed });
    const otherSettings = {} as EngineSettings;
    expect(sync.request({ '1.1': healed, '1.3': c }, [], otherSettings).settings).toBe(otherSettings);
    sync.resend();
    expect(sync.request({ '1.1': healed, '1.3': c }, [], otherSettings)).toMatchObject({ replaceAll: true, changedMarkets: { '1.1': healed, '1.3': c }, settings: otherSettings });
  });
});
