// The user's arrangement of favourite competitions, kept for the window's lifetime only.
let arranged: string[] | null = null;

export const arrangedCompetitions = (): readonly string[] | null => arranged;

export function setArrangedCompetitions(order: readonly string[]): void {
  arranged = [...order];
}

/** Moves `dragged` before `target`, or after it when the target stood below the dragged card. */
export function movedCompetition(order: readonly string[], dragged: string, target: string): string[] {
  const from = order.indexOf(dragged);
  const to = order.indexOf(target);
  if (from < 0 || to < 0 || dragged === target) return [...order];
  const without = order.filter((id) => id !== dragged);
  const at = without.indexOf(target) + (to > from ? 1 : 0);
  return [...without.slice(0, at), dragged, ...without.slice(at)];
}
