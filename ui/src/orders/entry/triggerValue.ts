/** A typed tick count: a positive whole number, else the value it replaces. */
export function nextTriggerValue(typed: string, previous: number): number {
  const trimmed = typed.trim();
  if (!/^\d+$/.test(trimmed)) return previous;
  const value = Number(trimmed);
  return value > 0 ? value : previous;
}
