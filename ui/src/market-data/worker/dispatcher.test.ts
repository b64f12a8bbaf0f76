import { describe, expect, it, vi } from 'vitest';
import { createDispatcher, STALL_AFTER_MS, type WorkerLike } from './dispatcher';
import { createRequestHandler } from './handleRequest';
import type { BatchItem } from '../engine/batch';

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
  const dispatcher = createDispatcher({
    createWorker: () => {
      const worker = silentWorker();
      workers.push(worker);
      return worker;
    },
    takeItems: () => queue.splice(0).flat(),
    buildRequest: (items) => ({ currentActiveMarkets: {}, incomingBatchData: items }),
    applyResult: (result) => applied.push(result),
    now: () => clock,
    onRelease: (reason, detail) => released.push([reason, detail]),
  });
  return { dispatcher, workers, queue, applied, released, advance: (ms: number) => (clock += ms) };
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
    const { dispatcher, workers, queue, applied, released, advance } = setup();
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
  });

  it('releases the latch on an error, a message error or a failed post and keeps the worker', () => {
    const { dispatcher, workers, queue, released } = setup();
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
  });
});

describe('market worker messages', () => {
  const handle = createRequestHandler();
  it('acknowledges a removal and merges every change of a market in order, ignoring other markets', async () => {
    expect(handle({ type: 'REMOVE_MARKET', marketId: '1.5' })).toEqual({ type: 'MARKET_REMOVED', marketId: '1.5' });
    const { createMarketEngines } = await import('../engine/engines');
    const market = createMarketEngines().markets.create({ id: '1.5' }).updated!;
    const lines = [
      JSON.stringify({ op: 'mcm', mc: [{ id: '1.5', rc: [{ id: 7, ltp: 2 }] }] }),
      JSON.stringify({ op: 'mcm', mc: [{ id: '1.5', rc: [{ id: 7, ltp: 3 }] }, { id: '1.6', rc: [{ id: 1, ltp: 9 }] }] }),
      'not json',
    ];
    const result = handle({ currentActiveMarkets: { '1.5': market }, incomingBatchData: lines });
    expect(Object.keys((result as { updated: object }).updated)).toEqual(['1.5']);
    expect((result as unknown as { updated: Record<string, { runners: { lastPriceTraded: number }[] }> }).updated['1.5']?.runners[0]?.lastPriceTraded).toBe(3);
  });
});
