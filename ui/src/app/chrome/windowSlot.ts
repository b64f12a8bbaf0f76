export interface WindowSpan {
  readonly x: number;
  readonly width: number;
}

export interface WindowSlotQuery {
  readonly windows: readonly WindowSpan[];
  readonly areaLeft: number;
  readonly areaRight: number;
  readonly width: number;
}

const CASCADE_STEP = 30;

function mergedSpans(windows: readonly WindowSpan[], areaLeft: number, areaRight: number): [number, number][] {
  const spans = windows
    .map((w): [number, number] => [w.x, w.x + w.width])
    .filter(([start, end]) => end > areaLeft && start < areaRight)
    .sort((a, b) => a[0] - b[0]);
  const merged: [number, number][] = [];
  for (const [start, end] of spans) {
    const last = merged.at(-1);
    if (last && start <= last[1]) last[1] = Math.max(last[1], end);
    else merged.push([start, end]);
  }
  return merged;
}

/** The left edge for a new window: right of the others, else in the last gap it fits, else cascaded. */
export function findWindowSlotX({ windows, areaLeft, areaRight, width }: WindowSlotQuery): number {
  const w = Number.isFinite(width) && width > 0 ? width : 0;
  const merged = mergedSpans(windows, areaLeft, areaRight);
  const end = merged.at(-1)?.[1] ?? areaLeft;
  if (end + w <= areaRight) return end;

  let fitting: number | null = null;
  let cursor = areaLeft;
  for (const [start, spanEnd] of merged) {
    if (start - cursor >= w) fitting = cursor;
    cursor = Math.max(cursor, spanEnd);
  }
  if (areaRight - cursor >= w) fitting = cursor;
  if (fitting !== null) return fitting;

  const slots = Math.max(1, Math.floor((areaRight - areaLeft) / CASCADE_STEP));
  return areaLeft + CASCADE_STEP * (merged.length % slots);
}
