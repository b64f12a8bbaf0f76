export const WHEEL_LINE_MODE = 1;
export const WHEEL_PAGE_MODE = 2;
const WHOLE_NOTCH_PX = 40;
const QUICK_MS = 60;

export interface WheelAccumulator {
  sum: number;
  lastAt: number;
}

export const newWheelAccumulator = (): WheelAccumulator => ({ sum: 0, lastAt: -Infinity });

/** Pixels per stepped notch: whole rows, at least one. */
export function wheelStepPx(rowsPerNotch: unknown, rowHeight: number): number {
  const rows = typeof rowsPerNotch === 'number' && Number.isFinite(rowsPerNotch) ? Math.round(rowsPerNotch) : 1;
  return Math.max(1, rows) * rowHeight;
}

/** How far a wheel event moves a stepped ladder; whole notches step at once, small quick deltas add up. */
export function wheelMove(acc: WheelAccumulator, event: { deltaY: number; deltaMode: number; at: number }, step: number): number {
  const { deltaY, deltaMode, at } = event;
  if (deltaY === 0) return 0;
  const previous = acc.lastAt;
  acc.lastAt = at;
  if (deltaMode === WHEEL_LINE_MODE || deltaMode === WHEEL_PAGE_MODE || Math.abs(deltaY) >= WHOLE_NOTCH_PX || at - previous > QUICK_MS) {
    acc.sum = 0;
    return Math.sign(deltaY) * step;
  }
  acc.sum += deltaY;
  const steps = Math.trunc(acc.sum / step);
  acc.sum -= steps * step;
  return steps * step;
}

/** The new offset: the current one on a whole row, plus the move. */
export const steppedOffset = (current: number, rowHeight: number, move: number) => Math.round(current / rowHeight) * rowHeight + move;
