export type RaceState = 'closed' | 'live' | 'open' | 'unknown';

/** A race's state by its market status; the exchange has no "LIVE" status, a race is live when in play. */
export function raceStateOf(status: unknown, inplay: unknown): RaceState {
  const text = String(status ?? '').toUpperCase();
  if (text === 'CLOSED') return 'closed';
  if (text === 'SUSPENDED' || (text === 'OPEN' && inplay === true)) return 'live';
  if (text === 'OPEN') return 'open';
  return 'unknown';
}

export const RACE_BAR: Record<RaceState, string> = {
  closed: 'bg-[var(--qx-danger)]',
  live: 'bg-[var(--qx-acc)]',
  open: 'bg-[var(--qx-info)]',
  unknown: 'bg-[var(--qx-warn)]',
};

export const RACE_TILE: Record<RaceState, string> = {
  closed: 'border-transparent bg-transparent text-[var(--qx-t3)]',
  live: 'border-[var(--qx-acc)] bg-[var(--qx-acc-wash)] text-[var(--qx-acc)]',
  open: 'border-[var(--qx-line)] bg-[var(--qx-s2)] text-[var(--qx-t1)]',
  unknown: 'border-[var(--qx-line)] bg-[var(--qx-s2)] text-[var(--qx-t1)]',
};
