export type Tree = Record<string, unknown>;

export const isPlainObject = (value: unknown): value is Tree =>
  value !== null && typeof value === 'object' && !Array.isArray(value);

/**
 * The stored tree read over the defaults: objects merge member by member, everything else
 * (lists included) is taken whole from the stored tree. A level that gains nothing is returned
 * as the stored object itself, so views comparing by identity do not redraw.
 */
export function mergeOverDefaults(defaults: Tree, stored: unknown): Tree {
  const base: Tree = isPlainObject(stored) ? stored : {};
  let result = base;
  const write = (key: string, value: unknown) => {
    if (result === base) result = { ...base };
    result[key] = value;
  };
  for (const [key, fallback] of Object.entries(defaults)) {
    const own = base[key];
    if (isPlainObject(fallback)) {
      const merged = mergeOverDefaults(fallback, own);
      if (merged !== own) write(key, merged);
    } else if (!Object.hasOwn(base, key)) {
      write(key, fallback);
    }
  }
  return result;
}
