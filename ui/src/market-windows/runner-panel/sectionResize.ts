// Dragging the top edge of a panel's bottom section: upwards makes it taller, within bounds.

export const MIN_SECTION_PX = 80;
export const MAX_SECTION_PX = 320;
export const DEFAULT_SECTION_PX = 125;

export function resizedHeight(startHeight: number, startY: number, pointerY: number): number {
  const wanted = Math.round(startHeight + (startY - pointerY));
  return Math.min(MAX_SECTION_PX, Math.max(MIN_SECTION_PX, wanted));
}

/** Where the guide line stands for a height: the start y moved by what the height grew. */
export const guideY = (startY: number, startHeight: number, height: number) => startY - (height - startHeight);

/** A section's current height from its CSS variable's computed text; the default when it cannot be read. */
export function sectionHeightOf(text: string): number {
  const value = Number.parseFloat(text);
  return Number.isFinite(value) && value > 0 ? value : DEFAULT_SECTION_PX;
}
