const DAY_MS = 86_400_000;

/** Moves the given date (it is changed too) by n days and answers it as ISO text. */
export function addDaysIso(n: number, date: Date = new Date()): string {
  date.setDate(date.getDate() + n);
  return date.toISOString();
}

export const daysBetween = (a: Date | number | string, b: Date | number | string): number =>
  Math.floor(Math.abs(new Date(a).getTime() - new Date(b).getTime()) / DAY_MS);

const DMY_TIME = /^(\d{1,2})\/(\d{1,2})\/(\d{4}) (\d{1,2}):(\d{2}):(\d{2})$/;

/** "day/month/year hours:minutes:seconds" in local time, as ISO text; null for anything else. */
export function parseDateTimeDmy(text: string): string | null {
  const match = DMY_TIME.exec(text?.trim() ?? '');
  if (!match) return null;
  const [day, month, year, hours, minutes, seconds] = match.slice(1).map(Number) as [number, number, number, number, number, number];
  const date = new Date(year, month - 1, day, hours, minutes, seconds);
  // Rejects dates the calendar rolls over, such as 31/02.
  if (date.getDate() !== day || date.getMonth() !== month - 1 || date.getHours() !== hours) return null;
  return date.toISOString();
}

const UNITS: ReadonlyArray<readonly [number, string]> = [
  [365 * 86_400, 'years'], [30 * 86_400, 'months'], [86_400, 'days'], [3_600, 'h'], [60, 'm'],
];

export function timeAgo(date: Date | number | string, short = false): string {
  const seconds = Math.floor((Date.now() - new Date(date).getTime()) / 1000);
  const unit = UNITS.find(([size]) => seconds > size);
  const text = unit ? `${Math.floor(seconds / unit[0])}${unit[1]}` : `${seconds}s`;
  return short ? text : `${text} ago`;
}

export const normalizeSearchText = (value: unknown): string =>
  String(value ?? '').normalize('NFD').replace(/\p{Mn}/gu, '').toLowerCase();
