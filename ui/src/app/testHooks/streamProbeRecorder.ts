import type { ProbeSpan, StreamProbe } from '../../market-data';

/** What the market commit benchmark reads back: batches in arrival order, commits, page-thread spans. */
export interface StreamProbeRecord {
  /** Per batch: the window's count of it, its text length, whether it queued any line, and the wall clock at arrival. */
  readonly batches: { index: number; chars: number; queued: boolean; atMs: number }[];
  /**
   * Per commit: the wall clock, the count of the last batch whose merge it shows, and the page
   * milliseconds of the React render it set off (run in the microtasks queued before this note's).
   */
  readonly commits: { atMs: number; lastBatch: number; renderMs: number | null }[];
  /** The last batch whose merge the live map shows, and each time that changed. */
  applied: number;
  readonly applies: { atMs: number; lastBatch: number }[];
  /** Each time the processing step handed batches to the worker's queue, with the last one handed. */
  readonly handed: { atMs: number; lastBatch: number }[];
  /**
   * Per worker request: the last batch it took, when it was taken, posted and answered, and when
   * the page's next task ran after the answer's (its application, commit and the React work the
   * commit set off in that task's microtasks).
   */
  readonly requests: { lastBatch: number; takenMs: number; postedMs: number | null; answeredMs: number | null; settledMs: number | null }[];
  /** Page-thread milliseconds by kind, summed, and each batch handler's own time. */
  readonly spans: Record<ProbeSpan, number>;
  readonly batchMs: number[];
}

export function streamProbeRecorder(): { probe: StreamProbe; record: StreamProbeRecord } {
  const record: StreamProbeRecord = { batches: [], commits: [], applied: 0, applies: [], handed: [], requests: [], spans: { batch: 0, dispatch: 0, result: 0, commit: 0 }, batchMs: [] };
  const probe: StreamProbe = {
    batch: (index, chars, queued) => record.batches.push({ index, chars, queued, atMs: Date.now() }),
    committed: (lastBatch) => {
      const last = record.commits[record.commits.length - 1];
      if (last && last.lastBatch === lastBatch) return;
      const commit = { atMs: Date.now(), lastBatch, renderMs: null as number | null };
      record.commits.push(commit);
      const started = performance.now();
      queueMicrotask(() => {
        commit.renderMs = performance.now() - started;
      });
    },
    applied: (lastBatch) => {
      record.applied = lastBatch;
      record.applies.push({ atMs: Date.now(), lastBatch });
    },
    handed: (lastBatch) => record.handed.push({ atMs: Date.now(), lastBatch }),
    taken: (lastBatch) => record.requests.push({ lastBatch, takenMs: Date.now(), postedMs: null, answeredMs: null, settledMs: null }),
    posted: () => {
      const last = record.requests[record.requests.length - 1];
      if (last) last.postedMs = Date.now();
    },
    answered: () => {
      const last = record.requests[record.requests.length - 1];
      if (!last) return;
      last.answeredMs = Date.now();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        last.settledMs = Date.now();
        channel.port1.close();
      };
      channel.port2.postMessage(0);
    },
    span: (kind, ms) => {
      record.spans[kind] += ms;
      if (kind === 'batch') record.batchMs.push(ms);
    },
  };
  return { probe, record };
}
