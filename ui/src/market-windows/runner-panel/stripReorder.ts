// Reordering the strip by dragging a panel's header: where a drop lands, and when the order alone changed.

export interface PanelSpan {
  readonly left: number;
  readonly right: number;
}

/** The panel a pointer at x is over; before the first or after the last counts as that end, a gap as the nearer panel. */
export function dropIndex(panels: readonly PanelSpan[], x: number): number {
  if (!panels.length) return -1;
  let best = 0;
  let bestDistance = Infinity;
  panels.forEach((panel, index) => {
    const distance = x < panel.left ? panel.left - x : x > panel.right ? x - panel.right : 0;
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  });
  return best;
}

/** The same runners in another order: the ladders recentre then, but not when one was added or removed. */
export function reorderedOnly(before: readonly string[], after: readonly string[]): boolean {
  if (before.length !== after.length) return false;
  const same = new Set(before);
  return after.every((id) => same.has(id)) && after.some((id, index) => id !== before[index]);
}
