const at = (value: unknown) => {
  const date = new Date(String(value ?? ''));
  return Number.isNaN(date.getTime()) ? null : date;
};

/** Start day as two-digit day and short month, British English. */
export const dayText = (value: unknown) =>
  at(value)?.toLocaleDateString('en-GB', { day: '2-digit', month: 'short' }) ?? '';

/** Start time as 24-hour two-digit hours and minutes, British English. */
export const timeText = (value: unknown) =>
  at(value)?.toLocaleTimeString('en-GB', { hour: '2-digit', minute: '2-digit', hour12: false }) ?? '';

/** The local calendar date part of a time, for comparing days. */
export const localDateKey = (value: unknown) => {
  const date = at(value);
  return date ? `${date.getFullYear()}-${date.getMonth() + 1}-${date.getDate()}` : '';
};
