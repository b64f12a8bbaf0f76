import type { BatchItem } from '../engine/batch';
import { probed, streamProbe } from '../active/streamProbe';
import { isBatchResult, isRemovedAck, type MarketWorkerBatchRequest, type MarketWorkerBatchResult, type MarketWorkerRemoval } from './protocol';

export const DISPATCH_EVERY_MS = 50;
export const STALL_AFTER_MS = 15000;
const LOG_DETAIL_CHARS = 160;

/** The part of a Worker the dispatcher uses. */
export interface WorkerLike {
  onmessage: ((event: MessageEvent) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
  onmessageerror: ((event: MessageEvent) => void) | null;
  postMessage(message: unknown): void;
  terminate(): void;
}

export interface DispatcherOptions {
  readonly createWorker: () => WorkerLike;
  /** Takes every waiting task out of the queue; empty when nothing waits. */
  readonly takeItems: () => BatchItem[];
  readonly buildRequest: (items: BatchItem[]) => MarketWorkerBatchRequest;
  readonly applyResult: (result: MarketWorkerBatchResult) => void;
  readonly now?: () => number;
  /** The console and connection-log line of a released latch. */
  readonly onRelease?: (reason: string, detail: string) => void;
  /**
   * The worker's markets are lost or in doubt: a new worker, an error, an answer that never
   * arrived or could not be applied. The next request must send them all.
   */
  readonly onWorkerReset?: () => void;
}

export interface Dispatcher {
  /** One dispatch tick: replaces a stalled worker, else posts what waits when nothing is in flight. */
  tick(): void;
  postRemoval(message: MarketWorkerRemoval): void;
  readonly busy: () => boolean;
  stop(): void;
}

function defaultRelease(reason: string, detail: string) {
  console.error(`[ActiveMarkets] market worker ${reason} — dispatch latch released`, detail);
}

/** One market worker with at most one batch in flight. */
export function createDispatcher(options: DispatcherOptions): Dispatcher {
  const now = options.now ?? Date.now;
  const onRelease = options.onRelease ?? defaultRelease;
  let inFlight: MarketWorkerBatchRequest | null = null;
  let busySince = 0;
  let worker: WorkerLike | null = null;

  const reset = () => options.onWorkerReset?.();
  const release = (reason: string, detail: string) => {
    inFlight = null;
    busySince = 0;
    reset();
    onRelease(reason, detail.slice(0, LOG_DETAIL_CHARS));
  };

  const start = (): WorkerLike => {
    reset();
    const created = options.createWorker();
    created.onerror = (event) => {
      event.preventDefault?.();
      release('error', event.message || 'unknown');
    };
    created.onmessageerror = () => release('messageerror', 'uncloneable payload');
    created.onmessage = (event) =>
      probed('result', () => {
        if (created !== worker) return;
        const result: unknown = event.data;
        if (isRemovedAck(result) || !inFlight || !isBatchResult(result)) return;
        streamProbe()?.answered?.();
        try {
          options.applyResult(result);
        } catch (error) {
          reset();
          console.error('Error applying worker result:', error);
        } finally {
          inFlight = null;
          busySince = 0;
        }
      });
    return created;
  };

  worker = start();

  return {
    tick() {
      if (!worker) return;
      if (inFlight && now() - busySince >= STALL_AFTER_MS) {
        release('stalled', `afterMs=${now() - busySince}`);
        try {
          worker.terminate();
        } catch (error) {
          console.error('[ActiveMarkets] terminating stalled market worker failed', error);
        }
        worker = start();
      }
      if (inFlight) return;
      const items = options.takeItems();
      if (items.length === 0) return;
      const request = options.buildRequest(items);
      inFlight = request;
      busySince = now();
      try {
        worker.postMessage(request);
        streamProbe()?.posted?.();
      } catch (error) {
        release('postmessage-threw', error instanceof Error ? error.message : String(error));
      }
    },
    postRemoval(message) {
      try {
        worker?.postMessage(message);
      } catch (error) {
        console.error('[ActiveMarkets] could not notify worker of market removal', error);
      }
    },
    busy: () => inFlight !== null,
    stop() {
      worker?.terminate();
      worker = null;
      inFlight = null;
      busySince = 0;
    },
  };
}
