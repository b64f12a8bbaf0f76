type Entry = Record<string, unknown>;

/** The first list's entries updated from the second's by id, then the second's new entries. */
export function mergeById<T extends Entry>(first: readonly T[], second: readonly T[], idKey = 'id'): T[] {
  const updates = new Map(second.map((entry) => [String(entry[idKey]), entry]));
  const known = new Set(first.map((entry) => String(entry[idKey])));
  return [
    ...first.map((entry) => ({ ...entry, ...updates.get(String(entry[idKey])) })),
    ...second.filter((entry) => !known.has(String(entry[idKey]))),
  ];
}
