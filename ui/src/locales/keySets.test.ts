import { describe, expect, it } from 'vitest';
import { LANGUAGE_CHUNKS } from './chunks';
import { expectedKeys, keyPaths, keysShownInEnglish } from './expectedKeys';
import { groupTable, type GroupModule } from './groupTable';
import type { Resources } from './types';

const englishFiles = import.meta.glob<Partial<GroupModule>>(['./en/*.ts', '!./en/index.ts', '!./en/*.test.ts'], { eager: true });
const english = groupTable(Object.fromEntries(
  Object.entries(englishFiles).filter((entry): entry is [string, GroupModule] => entry[1].default !== undefined),
));

const translations = Object.fromEntries(await Promise.all(
  Object.entries(LANGUAGE_CHUNKS).map(async ([language, load]) => [language, (await load()).default] as const),
));
const tables: Readonly<Record<string, Resources>> = { en: english, ...translations };

const groups = Object.keys(expectedKeys);
const missing = (language: string) => new Set(keysShownInEnglish[language] ?? []);
const expectedIn = (language: string, group: string) =>
  (expectedKeys[group] ?? []).map((key) => `${group}.${key}`).filter((key) => !missing(language).has(key)).sort();
const keysIn = (language: string, group: string) => {
  const texts = tables[language]?.[group];
  return typeof texts === 'object' && !Array.isArray(texts) ? keyPaths(texts as Resources, `${group}.`).sort() : [];
};

const placeholders = (text: unknown) => [...String(text).matchAll(/\{\{\s*([^}\s]+)\s*\}\}/g)].map((match) => match[1]).sort();
const textAt = (table: Resources | undefined, path: string): unknown =>
  path.split('.').reduce<unknown>((node, key) => (node as Record<string, unknown> | undefined)?.[key], table);

describe('the expected key list', () => {
  it('holds 29 groups and 1163 keys', () => {
    expect(groups).toHaveLength(29);
    expect(groups.reduce((sum, group) => sum + (expectedKeys[group]?.length ?? 0), 0)).toBe(1163);
  });

  it.each([['pt', 1149], ['it', 1150], ['es', 1148]])('leaves %s with %i keys', (language, count) => {
    expect(groups.reduce((sum, group) => sum + expectedIn(language, group).length, 0)).toBe(count);
  });
});

describe.each(Object.keys(tables))('the %s table', (language) => {
  it.each(groups)('has exactly the keys of %s', (group) => {
    expect(keysIn(language, group)).toEqual(expectedIn(language, group));
  });

  it.each(groups)('keeps the English placeholders in %s', (group) => {
    const differing = keysIn(language, group).filter((path) =>
      placeholders(textAt(tables[language], path)).join() !== placeholders(textAt(english, path)).join());
    expect(differing).toEqual([]);
  });
});
