export const TILE_OVERSCAN = 600;
export const TILE_TRAIL = 300;
export const MAX_CANVAS_SIDE = 16384;

/** The least k in 1..64 whose k × dpr is a whole number of device pixels. */
export function tileQuantum(dpr: number): number {
  for (let k = 1; k <= 64; k++) {
    const scaled = k * dpr;
    if (Math.abs(scaled - Math.round(scaled)) < 0.0001) return k;
  }
  return 1;
}

export function tileHeightFor({ viewportHeight, contentHeight, quantum, overscan = TILE_OVERSCAN }: {
  viewportHeight: number; contentHeight: number; quantum: number; overscan?: number;
}): number {
  const unit = quantum * Math.ceil(64 / quantum);
  const height = Math.ceil((viewportHeight + 2 * overscan) / unit) * unit;
  return height >= contentHeight ? contentHeight : height;
}

export function tileTopFor({ scrollTop, viewportHeight, tileHeight, contentHeight, quantum, direction, trail = TILE_TRAIL }: {
  scrollTop: number; viewportHeight: number; tileHeight: number; contentHeight: number; quantum: number; direction: number; trail?: number;
}): number {
  if (tileHeight >= contentHeight) return 0;
  const lag = Math.min(trail, Math.max(0, tileHeight - viewportHeight));
  let top: number;
  if (direction > 0) top = scrollTop - lag;
  else if (direction < 0) top = scrollTop + viewportHeight + lag - tileHeight;
  else top = scrollTop - (tileHeight - viewportHeight) / 2;
  top = direction < 0 ? Math.ceil(top / quantum) * quantum : Math.floor(top / quantum) * quantum;
  return Math.min(Math.max(0, top), Math.ceil((contentHeight - tileHeight) / quantum) * quantum);
}

/** How far past the viewport the tile must reach before a scroll in `direction` needs a new one. */
export function tileMargins(direction: number, placedDir: number): { above: number; below: number } {
  const base = placedDir === 0 ? 500 : 700;
  return { above: direction < 0 ? base : 250, below: direction > 0 ? base : 250 };
}

export function tileCovers({ top, height, contentHeight, scrollTop, viewportHeight, marginAbove, marginBelow }: {
  top: number; height: number; contentHeight: number; scrollTop: number; viewportHeight: number; marginAbove: number; marginBelow: number;
}): boolean {
  if (!Number.isFinite(top) || top < 0) return false;
  if (top === 0 && height >= contentHeight) return true;
  return top <= Math.max(0, scrollTop - marginAbove) && top + height >= Math.min(contentHeight, scrollTop + viewportHeight + marginBelow);
}

export interface DirectionTracker {
  last: number;
  direction: number;
  pending: number;
}

export const newDirectionTracker = (offset = 0): DirectionTracker => ({ last: offset, direction: 0, pending: 0 });

/** Follows the scroll direction, switching only after a move of at least `threshold` (8 px at least) against it. */
export function scrollDirection(tracker: DirectionTracker, offset: number, threshold: number): number {
  const move = offset - tracker.last;
  tracker.last = offset;
  if (move === 0) return tracker.direction;
  const sign = Math.sign(move);
  if (sign === tracker.direction) {
    tracker.pending = 0;
    return tracker.direction;
  }
  tracker.pending += move;
  if (Math.abs(tracker.pending) >= Math.max(threshold, 8)) {
    tracker.direction = Math.sign(tracker.pending);
    tracker.pending = 0;
  }
  return tracker.direction;
}

export interface CanvasSize {
  readonly width: number;
  readonly tileHeight: number;
  readonly scale: number;
  readonly quantum: number;
  readonly backingWidth: number;
  readonly backingHeight: number;
  readonly headerBackingHeight: number;
}

/** The body and header canvas sizes for a ladder of this width and content at this pixel ratio. */
export function ladderCanvasSize({ width, dpr, viewportHeight, contentHeight, rowHeight, tiling }: {
  width: number; dpr: number; viewportHeight: number; contentHeight: number; rowHeight: number; tiling: boolean;
}): CanvasSize {
  const w = Math.round(width > 0 ? width : 120);
  const ratio = dpr > 0 ? dpr : 1;
  const quantum = tiling ? tileQuantum(ratio) : 1;
  const tileHeight = tiling ? tileHeightFor({ viewportHeight, contentHeight, quantum }) : contentHeight;
  const scale = Math.min(ratio, MAX_CANVAS_SIDE / Math.max(1, tileHeight));
  return {
    width: w, tileHeight, scale, quantum,
    backingWidth: Math.round(w * scale), backingHeight: Math.round(tileHeight * scale), headerBackingHeight: Math.round(rowHeight * scale),
  };
}
