export interface Rect {
  readonly top: number;
  readonly left: number;
  readonly width: number;
  readonly height: number;
}

export interface CardPlacement {
  readonly top: number;
  readonly left: number;
  readonly side: 'top' | 'bottom' | 'over' | 'center';
  readonly anchored: boolean;
}

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/** Where a tour card goes beside its anchor, kept inside the viewport. */
export function placeTourCard({
  anchor, viewport, card, side = 'bottom', gap = 10, safeTop = 0,
}: {
  anchor: Rect | null | undefined;
  viewport: { width: number; height: number };
  card: { width: number; height: number };
  side?: 'top' | 'bottom';
  gap?: number;
  safeTop?: number;
}): CardPlacement {
  if (!anchor || anchor.width === 0 || anchor.height === 0) {
    return {
      top: Math.max(safeTop, Math.round((viewport.height - card.height) / 2)),
      left: Math.max(0, Math.round((viewport.width - card.width) / 2)),
      side: 'center',
      anchored: false,
    };
  }
  const clampTop = (top: number) => clamp(top, safeTop, viewport.height - card.height);
  const left = clamp(anchor.left + anchor.width / 2 - card.width / 2, gap, viewport.width - card.width - gap);
  if (anchor.height > viewport.height / 2) {
    return { top: clampTop(anchor.top + anchor.height / 2 - card.height / 2), left, side: 'over', anchored: true };
  }
  const bottom = anchor.top + anchor.height;
  const roomBelow = viewport.height - bottom >= card.height + gap;
  const roomAbove = anchor.top - safeTop >= card.height + gap;
  let chosen = side;
  if (side === 'bottom' && !roomBelow && roomAbove) chosen = 'top';
  else if (side === 'top' && !roomAbove && roomBelow) chosen = 'bottom';
  const top = chosen === 'top' ? anchor.top - card.height - gap : bottom + gap;
  return { top: clampTop(top), left, side: chosen, anchored: true };
}

/** The anchor grown by the padding on every side, rounded; null for a missing or empty one. */
export function spotlightRect(anchor: Rect | null | undefined, padding = 6): Rect | null {
  if (!anchor || anchor.width <= 0 || anchor.height <= 0) return null;
  return {
    top: Math.round(anchor.top - padding),
    left: Math.round(anchor.left - padding),
    width: Math.round(anchor.width + 2 * padding),
    height: Math.round(anchor.height + 2 * padding),
  };
}
