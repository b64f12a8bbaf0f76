// A clock and timers that move only when a test moves them.

export interface ManualClock {
  now(): number;
  setTimer(run: () => void, ms: number): unknown;
  clearTimer(handle: unknown): void;
  /** Moves time on, firing every timer that falls due, in order, and letting promises settle. */
  advance(ms: number): Promise<void>;
  /** Sets the wall clock without firing timers (a clock jump). */
  jumpTo(time: number): void;
  pendingTimers(): number;
}

/** Lets queued promise callbacks run. */
export const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

export function manualClock(start = 1_700_000_000_000): ManualClock {
  let now = start;
  let sequence = 0;
  const timers = new Map<number, { at: number; run: () => void }>();
  return {
    now: () => now,
    setTimer(run, ms) {
      sequence += 1;
      timers.set(sequence, { at: now + Math.max(0, ms), run });
      return sequence;
    },
    clearTimer(handle) {
      timers.delete(handle as number);
    },
    async advance(ms) {
      const end = now + ms;
      await settle();
      for (;;) {
        const due = [...timers.entries()].filter(([, t]) => t.at <= end).sort((a, b) => a[1].at - b[1].at || a[0] - b[0])[0];
        if (!due) break;
        timers.delete(due[0]);
        now = due[1].at;
        due[1].run();
        await settle();
      }
      now = end;
      await settle();
    },
    jumpTo(time) {
      now = time;
    },
    pendingTimers: () => timers.size,
  };
}
