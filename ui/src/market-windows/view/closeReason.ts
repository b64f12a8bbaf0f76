export type CloseReason = 'triggers' | 'both' | 'position' | 'bets' | null;

const FINAL = new Set(['placed', 'cancelled', 'failed']);

export interface CloseAssessment {
  readonly exposure: number;
  readonly unmatched: number;
  /** The market's trigger bets not yet placed, cancelled or failed. */
  readonly triggers: number;
}

export function assessClose(exposure: number, unmatched: number, triggerStatuses: readonly string[]): CloseAssessment {
  return { exposure, unmatched, triggers: triggerStatuses.filter((status) => !FINAL.has(String(status).toLowerCase())).length };
}

export function closeReason({ exposure, unmatched, triggers }: CloseAssessment): CloseReason {
  if (triggers > 0) return 'triggers';
  const position = Math.abs(Math.round(exposure * 100)) > 0;
  if (position && unmatched > 0) return 'both';
  if (position) return 'position';
  return unmatched > 0 ? 'bets' : null;
}

/** Whether closing asks first: armed triggers always do; the rest only while the warning is on. */
export const closeAsks = (reason: CloseReason, warnOnClose: boolean): boolean =>
  reason === 'triggers' || (reason !== null && warnOnClose);
