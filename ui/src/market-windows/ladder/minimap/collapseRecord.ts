export const TITLE_BAR_HEIGHT = 30;

export const collapseStorageKey = (label: string | null | undefined) => `windowCollapse:${label || 'unknown'}`;

/** A ladder pauses while its window is folded to (about) its title bar. */
export const ladderPaused = (collapsed: boolean, innerHeight: number) => collapsed && innerHeight <= 2 * TITLE_BAR_HEIGHT;

export function usableScreenHeight(monitor: { workArea?: { height?: number }; size?: { height?: number }; scaleFactor?: number } | null | undefined): number | null {
  if (!monitor) return null;
  const scale = monitor.scaleFactor && monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
  const height = monitor.workArea?.height ?? monitor.size?.height;
  return typeof height === 'number' && height > 0 ? height / scale : null;
}

/** The height to unfold to; none when the remembered height is the title bar's or less. */
export function restoreHeight(remembered: number, usable: number | null): number | null {
  if (!(remembered > TITLE_BAR_HEIGHT)) return null;
  const capped = usable !== null && usable > TITLE_BAR_HEIGHT ? Math.min(remembered, usable) : remembered;
  return Math.round(capped);
}
