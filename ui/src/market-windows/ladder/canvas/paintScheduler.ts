export const FRAME_BUDGET_MS = 33;
export const BURST_DELAYS_MS = [40, 120] as const;

export interface SchedulerClock {
  now(): number;
  setTimer(run: () => void, ms: number): unknown;
  clearTimer(id: unknown): void;
  frame(run: () => void): unknown;
  cancelFrame(id: unknown): void;
  hidden(): boolean;
  collapsed(): boolean;
}

export interface PaintScheduler {
  /** A paint at most once per frame budget and animation frame; a forced one waits only for the frame. */
  request(forced?: boolean): void;
  /** Marks the rows stale and paints now, unless the window is collapsed. */
  invalidate(): void;
  /** A forced paint now and two more shortly after, each with fresh rows. */
  burst(): void;
  markDirty(): void;
  readonly dirty: boolean;
  readonly lastPaintAt: number;
  dispose(): void;
}

/** When each ladder paints; `paint` gets whether its rows must be rebuilt. */
export function createPaintScheduler(paint: (dirty: boolean) => void, clock: SchedulerClock): PaintScheduler {
  let dirty = true;
  let lastPaintAt = -Infinity;
  let scheduled: { kind: 'timer' | 'frame'; id: unknown; forced: boolean } | null = null;
  let bursts: unknown[] = [];
  let disposed = false;

  const cancel = () => {
    if (!scheduled) return;
    if (scheduled.kind === 'timer') clock.clearTimer(scheduled.id);
    else clock.cancelFrame(scheduled.id);
    scheduled = null;
  };
  const run = () => {
    scheduled = null;
    if (disposed) return;
    if (clock.collapsed()) {
      dirty = true;
      return;
    }
    lastPaintAt = clock.now();
    const wasDirty = dirty;
    dirty = false;
    try {
      paint(wasDirty);
    } catch (error) {
      dirty = true;
      throw error;
    }
  };
  const onFrame = (forced: boolean) => {
    scheduled = { kind: 'frame', id: clock.frame(run), forced };
  };

  const scheduler: PaintScheduler = {
    request(forced = false) {
      if (disposed) return;
      if (clock.collapsed()) {
        dirty = true;
        return;
      }
      if (scheduled) {
        if (!forced || scheduled.forced) return;
        cancel();
      }
      if (clock.hidden()) {
        run();
        return;
      }
      if (forced) {
        onFrame(true);
        return;
      }
      const wait = lastPaintAt + FRAME_BUDGET_MS - clock.now();
      if (wait > 0) scheduled = { kind: 'timer', id: clock.setTimer(() => onFrame(false), wait), forced: false };
      else onFrame(false);
    },
    invalidate() {
      dirty = true;
      if (disposed || clock.collapsed()) return;
      cancel();
      run();
    },
    burst() {
      for (const id of bursts) clock.clearTimer(id);
      dirty = true;
      scheduler.request(true);
      bursts = BURST_DELAYS_MS.map((ms) =>
        clock.setTimer(() => {
          dirty = true;
          scheduler.request(true);
        }, ms),
      );
    },
    markDirty() {
      dirty = true;
    },
    get dirty() {
      return dirty;
    },
    get lastPaintAt() {
      return lastPaintAt;
    },
    dispose() {
      disposed = true;
      cancel();
      for (const id of bursts) clock.clearTimer(id);
      bursts = [];
    },
  };
  return scheduler;
}
