import type { Resources } from './types';

const isGroup = (value: unknown): value is Resources =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

export function deepMerge(base: Resources, over: Resources | undefined): Resources {
  if (!over) return base;
  const merged: Record<string, Resources[string]> = { ...base };
  for (const [key, value] of Object.entries(over)) {
    const current = merged[key];
    merged[key] = isGroup(current) && isGroup(value) ? deepMerge(current, value) : value;
  }
  return merged;
}
