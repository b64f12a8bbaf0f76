export interface LiveScoreData {
  readonly betfair?: {
    readonly status?: string;
    readonly inPlayMatchStatus?: string;
    readonly elapsedRegularTime?: number;
    readonly elapsedAddedTime?: number;
    readonly score?: { readonly home?: { readonly score?: number }; readonly away?: { readonly score?: number } };
  };
}

/** The match clock: "FT", "HT", the minute with added time, or nothing. */
export function footballMatchClock(data: LiveScoreData | null | undefined): { display?: string | number; extra?: number } {
  const record = data?.betfair;
  if (!record) return {};
  if (record.status === 'COMPLETE') return { display: 'FT' };
  if (record.status !== 'IN_PLAY') return {};
  if (record.inPlayMatchStatus === 'FirstHalfEnd') return { display: 'HT' };
  const stopped = (record.inPlayMatchStatus ?? '').endsWith('End') || record.inPlayMatchStatus === 'Finished';
  return { display: record.elapsedRegularTime, extra: stopped ? undefined : record.elapsedAddedTime };
}

/** The time text of the compact score: N', N+E', or the display itself. */
export function matchTimeText(clock: { display?: string | number; extra?: number }): string {
  const { display, extra } = clock;
  if (display === undefined || display === null || display === '') return '';
  if (typeof display === 'number') return extra ? `${display}+${extra}'` : `${display}'`;
  return String(display);
}
