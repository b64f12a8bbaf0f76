type Keyed = Readonly<Record<string, unknown>>;

export function arrToObj<T extends Keyed>(items: readonly T[], key = 'id'): Record<string, T> {
  return Object.fromEntries(items.map((item) => [String(item[key]), item]));
}

export function objToArray<T>(record: Readonly<Record<string, T>> | null | undefined): T[] {
  return record ? Object.values(record) : [];
}

export function objectFilter<T>(record: Readonly<Record<string, T>>, keep: (value: T, key: string) => boolean): Record<string, T> {
  return Object.fromEntries(Object.entries(record).filter(([key, value]) => keep(value, key)));
}

export function objectMap<T, U>(record: Readonly<Record<string, T>>, map: (value: T, key: string) => U): Record<string, U> {
  return Object.fromEntries(Object.entries(record).map(([key, value]) => [key, map(value, key)]));
}

/** Depth-first: each item, then its children under `key`. */
export function flattenBy<T extends Keyed>(items: readonly T[], key: string): T[] {
  return items.flatMap((item) => {
    const children = item[key];
    return [item, ...(Array.isArray(children) ? flattenBy(children as T[], key) : [])];
  });
}

export function removeObjectWithId<T extends { readonly id?: unknown }>(items: readonly T[], id: unknown): T[] {
  return items.filter((item) => item.id !== id);
}

export function sortByProp<T extends Keyed>(items: readonly T[], prop: string, descending = false): T[] {
  const sign = descending ? -1 : 1;
  return [...items].sort((a, b) => {
    const x = a[prop] as string | number;
    const y = b[prop] as string | number;
    return x === y ? 0 : (x > y ? 1 : -1) * sign;
  });
}

/** The next list, reusing the previous objects that did not change so memoised views keep them. */
export function syncArrayOfObjects<T extends Keyed>(previous: readonly T[], next: readonly T[], key = 'id'): T[] {
  const old = new Map(previous.map((item) => [item[key], item]));
  return next.map((item) => {
    const before = old.get(item[key]);
    return before && JSON.stringify(before) === JSON.stringify(item) ? before : item;
  });
}

/** A stored text as the value it was written from: JSON when it parses, else the text. */
export function toState<T = unknown>(stored: string | null | undefined): T | string | null {
  if (stored === null || stored === undefined) return null;
  try {
    return JSON.parse(stored) as T;
  } catch {
    return stored;
  }
}

export function isValidJSON(text: unknown): boolean {
  if (typeof text !== 'string') return false;
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
}

export const isValidEmail = (text: string): boolean => /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(text);
