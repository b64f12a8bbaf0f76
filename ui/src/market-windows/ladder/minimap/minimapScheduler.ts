import type { SchedulerClock } from '../canvas/paintScheduler';

export const MINIMAP_INTERVAL_MS = 120;

/** At most one minimap redraw per 120 ms; nothing while the window is collapsed. */
export function createMinimapScheduler(draw: () => void, clock: SchedulerClock) {
  let last = -Infinity;
  let timer: unknown = null;
  let frame: unknown = null;
  const run = () => {
    timer = null;
    frame = null;
    if (clock.collapsed()) return;
    last = clock.now();
    draw();
  };
  return {
    request() {
      if (clock.collapsed()) {
        last = clock.now();
        return;
      }
      if (timer !== null || frame !== null) return;
      const early = clock.now() - last < MINIMAP_INTERVAL_MS;
      if (early) timer = clock.setTimer(run, MINIMAP_INTERVAL_MS - (clock.now() - last));
      else if (clock.hidden()) run();
      else frame = clock.frame(run);
    },
    dispose() {
      if (timer !== null) clock.clearTimer(timer);
      if (frame !== null) clock.cancelFrame(frame);
      timer = null;
      frame = null;
    },
  };
}
