export interface DutchingStake {
  readonly price?: number | string | null;
  readonly stake?: number | string | null;
  readonly selectionId: number | string;
}

export type DutchingMode = 'dutching' | 'bookmaking';

export interface GridPlacement {
  readonly side: 'BACK' | 'LAY';
  readonly price: number;
  readonly stake: number;
  readonly selectionId: number | string;
}

const positive = (value: unknown) => Number(value) > 0;
const CLOSED_STATUSES = new Set(['CLOSED', 'REMOVED', 'SUSPENDED']);

/** The bets of a grid placement, or null when a selected runner lacks a price or a stake. */
export function gridPlacements(mode: DutchingMode, stakes: Readonly<Record<string, DutchingStake>>): GridPlacement[] | null {
  const entries = Object.values(stakes);
  if (entries.some((entry) => !positive(entry.price) || !positive(entry.stake))) return null;
  const side = mode === 'dutching' ? 'BACK' : 'LAY';
  return entries.map((entry) => ({ side, price: Number(entry.price), stake: Number(entry.stake), selectionId: entry.selectionId }));
}

export const marketTakesBets = (status: unknown) => !CLOSED_STATUSES.has(String(status ?? '').toUpperCase());
