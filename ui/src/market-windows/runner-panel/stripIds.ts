// The strip's list of displayed runners.

export const addRunnerId = (ids: readonly string[], id: string) => (ids.includes(id) ? [...ids] : [...ids, id]);
export const removeRunnerId = (ids: readonly string[], id: string) => ids.filter((entry) => entry !== id);

/** The new runner takes the old one's place; one already shown swaps places with it. */
export function replaceRunnerId(ids: readonly string[], oldId: string, newId: string): string[] {
  const from = ids.indexOf(oldId);
  if (from < 0) return [...ids];
  const next = [...ids];
  const already = ids.indexOf(newId);
  if (already >= 0) next[already] = oldId;
  next[from] = newId;
  return next;
}

export function moveRunnerId(ids: readonly string[], from: number, to: number): string[] {
  if (from === to || from < 0 || from >= ids.length || to < 0 || to >= ids.length) return [...ids];
  const next = [...ids];
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved!);
  return next;
}
