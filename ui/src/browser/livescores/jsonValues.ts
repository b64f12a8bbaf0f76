type Json = unknown;

const isObject = (value: Json): value is Record<string, Json> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** A structural comparison of JSON-like values. */
export function deepEqual(a: Json, b: Json): boolean {
  if (a === b) return true;
  if (Array.isArray(a) || Array.isArray(b)) {
    return Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((item, i) => deepEqual(item, b[i]));
  }
  if (!isObject(a) || !isObject(b)) return false;
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((key) => key in b && deepEqual(a[key], b[key]));
}

/** `over` merged into `base`: objects key by key, lists element by element; absent values keep the old. */
export function deepMerge<T>(base: T, over: Json): T {
  if (over === undefined) return base;
  if (Array.isArray(base) && Array.isArray(over)) {
    const merged: Json[] = [...base];
    over.forEach((item, i) => {
      merged[i] = deepMerge(merged[i], item);
    });
    return merged as T;
  }
  if (isObject(base) && isObject(over)) {
    const merged: Record<string, Json> = { ...base };
    for (const [key, value] of Object.entries(over)) merged[key] = deepMerge(merged[key], value);
    return merged as T;
  }
  return over as T;
}

/** A deep copy of a JSON-like value. */
export const deepCopy = <T>(value: T): T => (value === undefined ? value : structuredClone(value));
