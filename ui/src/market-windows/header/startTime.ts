/** The start's date ("05 Mar") and 24-hour time ("14:30") in British English; nothing when unreadable. */
export function startDateAndTime(start: unknown): { date: string; time: string } | null {
  if (start === undefined || start === null || start === '') return null;
  const when = new Date(start as string);
  if (Number.isNaN(when.getTime())) return null;
  return {
    date: when.toLocaleDateString('en-GB', { day: '2-digit', month: 'short' }),
    time: when.toLocaleTimeString('en-GB', { hour: '2-digit', minute: '2-digit', hour12: false }),
  };
}

/** "Competition | 05 Mar | 14:30", each part only when present. */
export function competitionLine(competition: string, start: unknown): string {
  const when = startDateAndTime(start);
  return [competition, when?.date, when?.time].filter(Boolean).join(' | ');
}
