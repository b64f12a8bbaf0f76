import { clearTimeout, setTimeout } from 'worker-timers';
import { invoke, logConnEvent } from '../utils';
import { createClockSkewTracker } from './clockSkew';
import { createKeepAliveScheduler } from './keepAliveScheduler';

let testClockShiftMs = 0;

/** Test builds only: moves this page's keep-alive clock on, so a long silence can be shown quickly. */
export function shiftKeepAliveClock(ms: number): void {
  testClockShiftMs += ms;
}

// Worker timers: a hidden window's own timers are throttled.
export const keepAliveScheduler = createKeepAliveScheduler({
  now: __KELVARIN_TEST_BUILD__ ? () => Date.now() + testClockShiftMs : Date.now,
  invoke,
  log: logConnEvent,
  setTimer: (run, ms) => setTimeout(run, ms),
  clearTimer: (handle) => clearTimeout(handle as number),
});

export const clockSkewTracker = createClockSkewTracker();
