/** The value at a dotted settings path, or undefined. */
export function readSetting(settings: unknown, path: string): unknown {
  return path
    .split('.')
    .reduce<unknown>((node, part) => (node && typeof node === 'object' ? (node as Record<string, unknown>)[part] : undefined), settings);
}

/** The runner controls a new market starts with, without the field a changed default replaces. */
export function withoutLastUsed(stored: unknown, field: string): unknown {
  if (!stored || typeof stored !== 'object' || Array.isArray(stored)) return stored;
  const { [field]: _dropped, ...rest } = stored as Record<string, unknown>;
  return rest;
}
