/** A local calendar date as year-month-day with two-digit month and day. */
export const dayKeyOf = (date: Date) =>
  `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, '0')}-${String(date.getDate()).padStart(2, '0')}`;

export function dateOfKey(key: string): Date {
  const [year, month, day] = key.split('-').map(Number);
  return new Date(year ?? 1970, (month ?? 1) - 1, day ?? 1);
}

/** The day `delta` calendar days away, rebuilt from its parts so months and years roll over. */
export function shiftedDay(key: string, delta: number): string {
  const date = dateOfKey(key);
  return dayKeyOf(new Date(date.getFullYear(), date.getMonth(), date.getDate() + delta));
}

/**
 * At a rollover check: the day to select. A selection still on the previously seen today moves
 * to the new today; a day the user chose stays.
 */
export function rolledDay(selected: string, lastToday: string, today: string): string {
  return today !== lastToday && selected === lastToday ? today : selected;
}
