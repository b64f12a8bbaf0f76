// Where an anchored menu goes: inside the window, next to the control that opened it.

export const MENU_EDGE_MARGIN = 8;
export const MENU_TRIGGER_GAP = 4;
export const MENU_Z_INDEX = 9999;
export const POPOVER_UNMEASURED_HEIGHT = 200;
export const COMPACT_ITEM_HEIGHT = 34;

export interface AnchorRect {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

export interface Viewport {
  readonly width: number;
  readonly height: number;
}

export interface MenuPlace {
  readonly left: number;
  readonly top: number;
  readonly width: number;
}

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/** Below the trigger, else above it when that keeps the margin, else `fallback`. */
function verticalPlace(trigger: AnchorRect, height: number, viewport: Viewport, fallback: (below: number) => number): number {
  const below = trigger.bottom + MENU_TRIGGER_GAP;
  if (below + height <= viewport.height - MENU_EDGE_MARGIN) return below;
  const above = trigger.top - height - MENU_TRIGGER_GAP;
  return above >= MENU_EDGE_MARGIN ? above : fallback(below);
}

/** A menu centred under its trigger, no wider than the window allows. */
export function placePopoverMenu(trigger: AnchorRect, menuWidth: number, measuredHeight: number | null, viewport: Viewport): MenuPlace {
  const width = Math.min(menuWidth, viewport.width - 2 * MENU_EDGE_MARGIN);
  const height = measuredHeight ?? POPOVER_UNMEASURED_HEIGHT;
  const centre = (trigger.left + trigger.right) / 2;
  const left = clamp(centre - width / 2, MENU_EDGE_MARGIN, viewport.width - width - MENU_EDGE_MARGIN);
  const top = verticalPlace(trigger, height, viewport, (below) =>
    Math.max(MENU_EDGE_MARGIN, Math.min(below, viewport.height - height - MENU_EDGE_MARGIN)),
  );
  return { left, top, width };
}

/** A short list aligned with its trigger's left edge. */
export function placeCompactMenu(
  trigger: AnchorRect,
  menuWidth: number,
  measuredHeight: number | null,
  itemCount: number,
  viewport: Viewport,
): MenuPlace {
  const height = measuredHeight ?? Math.max(COMPACT_ITEM_HEIGHT, COMPACT_ITEM_HEIGHT * itemCount);
  const left = clamp(trigger.left, MENU_EDGE_MARGIN, viewport.width - menuWidth - MENU_EDGE_MARGIN);
  const top = verticalPlace(trigger, height, viewport, () => Math.min(MENU_EDGE_MARGIN, viewport.height - height - MENU_EDGE_MARGIN));
  return { left, top, width: menuWidth };
}
