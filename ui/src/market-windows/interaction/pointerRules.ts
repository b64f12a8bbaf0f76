// What a press, release or click on a ladder cell means. Pure: the ladder hands in the hit cell and
// its state, and carries out the answer.

export type ColumnKey = 'history' | 'pnl' | 'lay' | 'center' | 'back' | 'traded';
export type Side = 'back' | 'lay';

export const DRAG_THRESHOLD_PX = 5;
export const CLICK_SUPPRESSION_MS = 300;

export interface Cell {
  readonly rowIndex: number;
  readonly columnKey: ColumnKey;
}

export interface PressRecord extends Cell {
  readonly scrollTop: number;
}

export interface PointerSettings {
  readonly placeBetOnClick: 'clickUp' | 'clickDown';
  readonly dragToReprice: boolean;
  readonly centerLadderOnColumnClick: boolean;
  readonly invertedColorsInLadder: boolean;
  readonly showBetsOnOddCell: boolean;
}

export const isSideColumn = (key: ColumnKey | undefined): key is Side => key === 'back' || key === 'lay';

/** The column that holds the user's bet marks. */
export const betMarksColumn = (showBetsOnOddCell: boolean): ColumnKey => (showBetsOnOddCell ? 'center' : 'traded');

/** The side a side column places; "inverted colours" swaps them, as stored settings expect. */
export const placementSide = (column: Side, inverted: boolean): Side => (inverted ? (column === 'back' ? 'lay' : 'back') : column);

/**
 * A release or click counts when it lands in the column of the press and the ladder did not move
 * under the pointer, or when it lands on the very cell pressed.
 */
export function releaseCounts(press: PressRecord | null, cell: Cell | null, scrollTop: number): boolean {
  if (!press || !cell || press.columnKey !== cell.columnKey) return false;
  return press.scrollTop === scrollTop || press.rowIndex === cell.rowIndex;
}

export type PressAction =
  | { readonly kind: 'none' }
  | { readonly kind: 'arm-drag' }
  | { readonly kind: 'place'; readonly column: Side; readonly diagnostic: string };

export function pressAction(cell: Cell | null, settings: PointerSettings, canArmDrag: boolean): PressAction {
  if (!cell) return { kind: 'none' };
  if (cell.columnKey === betMarksColumn(settings.showBetsOnOddCell) && settings.dragToReprice && canArmDrag) return { kind: 'arm-drag' };
  if (isSideColumn(cell.columnKey) && settings.placeBetOnClick === 'clickDown') {
    return { kind: 'place', column: cell.columnKey, diagnostic: `down-${cell.columnKey}` };
  }
  return { kind: 'none' };
}

export type ReleaseAction =
  | { readonly kind: 'none' }
  | { readonly kind: 'place'; readonly column: Side; readonly diagnostic: string }
  | { readonly kind: 'refuse'; readonly diagnostic: string };

export interface PointerMoment {
  readonly cell: Cell | null;
  readonly press: PressRecord | null;
  readonly scrollTop: number;
  readonly now: number;
  readonly suppressUntil: number;
}

export function releaseAction({ cell, press, scrollTop, now, suppressUntil }: PointerMoment, settings: PointerSettings): ReleaseAction {
  if (now < suppressUntil || !cell || !isSideColumn(cell.columnKey) || settings.placeBetOnClick !== 'clickUp') return { kind: 'none' };
  if (!press) return { kind: 'none' };
  return releaseCounts(press, cell, scrollTop)
    ? { kind: 'place', column: cell.columnKey, diagnostic: `up-${cell.columnKey}` }
    : { kind: 'refuse', diagnostic: `drop-${cell.columnKey}` };
}

export type ClickAction = 'none' | 'close' | 'cancel-then-centre' | 'centre' | 'cancel';

export function clickAction({ cell, press, scrollTop, now, suppressUntil }: PointerMoment, settings: PointerSettings): ClickAction {
  if (now < suppressUntil || !cell) return 'none';
  const counts = releaseCounts(press, cell, scrollTop);
  switch (cell.columnKey) {
    case 'pnl':
      return counts ? 'close' : 'none';
    case 'center':
      if (!settings.showBetsOnOddCell) return settings.centerLadderOnColumnClick ? 'centre' : 'none';
      if (counts) return 'cancel-then-centre';
      return settings.centerLadderOnColumnClick ? 'centre' : 'none';
    case 'traded':
      return !settings.showBetsOnOddCell && counts ? 'cancel' : 'none';
    default:
      return 'none';
  }
}

export const movedPastThreshold = (startX: number, startY: number, x: number, y: number) =>
  Math.hypot(x - startX, y - startY) >= DRAG_THRESHOLD_PX;

/** The row under a pointer at client y in a scrolled ladder body. */
export const rowUnderPointer = (clientY: number, containerTop: number, scrollTop: number, rowHeight: number) =>
  Math.floor((clientY - containerTop + scrollTop) / rowHeight);
