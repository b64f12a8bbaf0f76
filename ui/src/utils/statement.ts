export interface StatementItem {
  readonly itemDate: string;
}

/** Newest first; account statements read from the latest movement down. */
export const sortedStatementFn = (a: StatementItem, b: StatementItem): number =>
  Date.parse(b.itemDate) - Date.parse(a.itemDate);

/** Statement items by calendar day (YYYY-MM-DD, UTC), days and items newest first. */
export function groupStatementData<T extends StatementItem>(items: readonly T[]): { day: string; items: T[] }[] {
  const days = new Map<string, T[]>();
  for (const item of [...items].sort(sortedStatementFn)) {
    const day = item.itemDate.slice(0, 10);
    days.set(day, [...(days.get(day) ?? []), item]);
  }
  return [...days].map(([day, dayItems]) => ({ day, items: dayItems }));
}
