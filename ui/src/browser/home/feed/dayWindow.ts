/** How far back the in-play list reaches when the day window holds now: a match that kicked off late yesterday is still live. */
export const IN_PLAY_LOOKBACK_MS = 43_200_000;

export interface DayWindow {
  readonly from: string;
  readonly to: string;
}

/** The local calendar day of `day` as an ISO window, 00:00:00.000 to 23:59:59.999 local time. */
export function dayWindowOf(day: Date): DayWindow {
  const start = new Date(day.getFullYear(), day.getMonth(), day.getDate(), 0, 0, 0, 0);
  const end = new Date(day.getFullYear(), day.getMonth(), day.getDate(), 23, 59, 59, 999);
  return { from: start.toISOString(), to: end.toISOString() };
}

/** Where the in-play request starts: twelve hours before `from` while now lies in the window, else `from`. */
export function inPlayWindowStart(from: string, to: string, now: number): string {
  const start = Date.parse(from);
  const end = Date.parse(to);
  if (Number.isNaN(start) || Number.isNaN(end) || now < start || now > end) return from;
  return new Date(start - IN_PLAY_LOOKBACK_MS).toISOString();
}
