import type { PendingBetEngine } from './pendingBetEngine';

/** Lines above this size are left to the worker; the page never parses them. */
export const MAX_FED_LINE_CHARS = 1024 * 1024;

type FedEngine = Pick<PendingBetEngine, 'processOrderUpdate' | 'processMarketUpdate' | 'store'>;

const wanted = (line: string) =>
  line.length <= MAX_FED_LINE_CHARS && !line.includes('"HEARTBEAT"') && (line.includes('"ocm"') || line.includes('"mcm"'));

/**
 * Hands a batch's order and market lines to the trigger engine, after the batch has been split,
 * and only while it holds a trigger: without one nothing is parsed in the page.
 */
export function createTriggerFeed(engine: FedEngine, later: (run: () => void) => void = queueMicrotask) {
  return (lines: readonly string[]) => {
    if (engine.store.size === 0) return;
    const taken = lines.filter(wanted);
    if (taken.length === 0) return;
    later(() => {
      for (const line of taken) {
        let message: { op?: unknown; oc?: unknown; mc?: unknown };
        try {
          message = JSON.parse(line) as typeof message;
        } catch {
          continue;
        }
        if (message === null || typeof message !== 'object') continue;
        if (message.op === 'ocm' && Array.isArray(message.oc)) engine.processOrderUpdate('', message.oc);
        if (message.op === 'mcm' && Array.isArray(message.mc)) engine.processMarketUpdate('', message.mc);
      }
    });
  };
}
