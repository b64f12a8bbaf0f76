import { getCollapsedWindows } from '../../collapsedWindows';
import { ladderPaused } from '../minimap/collapseRecord';
import type { SchedulerClock } from './paintScheduler';

const hidden = () => typeof document !== 'undefined' && document.visibilityState === 'hidden';

/** The page's clock, frames and collapse state, as ladders schedule against them. */
export const ladderClock: SchedulerClock = {
  now: () => performance.now(),
  setTimer: (run, ms) => setTimeout(run, ms),
  clearTimer: (id) => clearTimeout(id as ReturnType<typeof setTimeout>),
  frame: (run) => requestAnimationFrame(run),
  cancelFrame: (id) => cancelAnimationFrame(id as number),
  hidden,
  collapsed: () => ladderPaused(getCollapsedWindows(), window.innerHeight),
};

export const minimapClock: SchedulerClock = { ...ladderClock, collapsed: () => getCollapsedWindows() };

/** Re-throws from a zero-delay timer so an observer or listener keeps running. */
export const rethrowLater = (error: unknown) => setTimeout(() => {
  throw error;
}, 0);
