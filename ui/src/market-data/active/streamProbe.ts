/** Page-thread work on the stream path, as the market commit benchmark sorts it. */
export type ProbeSpan = 'batch' | 'dispatch' | 'result' | 'commit';

/**
 * Test builds only: what the market commit benchmark notes of the stream path. Batches are
 * counted in arrival order; a commit names the last batch whose merge it shows.
 */
export interface StreamProbe {
  /** `index` counts the window's batches from 1. */
  batch(index: number, chars: number, queued: boolean): void;
  committed(lastBatch: number): void;
  /** The live map, which ladders read at paint time, now shows the merge up to `lastBatch`. */
  applied?(lastBatch: number): void;
  /** The processing step handed the batches up to `lastBatch` to the worker's queue. */
  handed?(lastBatch: number): void;
  /** A dispatch took the queue up to `lastBatch` into its request. */
  taken?(lastBatch: number): void;
  /** The request taken last was posted to the worker. */
  posted?(): void;
  /** The worker's answer to it reached the page. */
  answered?(): void;
  span(kind: ProbeSpan, ms: number): void;
}

let probe: StreamProbe | null = null;

export function setStreamProbe(next: StreamProbe | null): void {
  probe = __KELVARIN_TEST_BUILD__ ? next : null;
}

export function streamProbe(): StreamProbe | null {
  return __KELVARIN_TEST_BUILD__ ? probe : null;
}

/** Runs `work`, timing it on the page's clock while a probe is set. */
export function probed<T>(kind: ProbeSpan, work: () => T): T {
  const current = streamProbe();
  if (!current) return work();
  const started = performance.now();
  try {
    return work();
  } finally {
    current.span(kind, performance.now() - started);
  }
}
