import { describe, expect, it } from 'vitest';
import type { Resources } from './types';

const files = import.meta.glob<Resources>(['./*/*.ts', '!./*/index.ts'], { eager: true, import: 'default' });

function tablesOf(language: string): Map<string, Resources> {
  const tables = new Map<string, Resources>();
  for (const [path, group] of Object.entries(files)) {
    const [, folder, file] = path.split('/');
    if (folder === language && file) tables.set(file.replace(/\.ts$/, ''), group);
  }
  return tables;
}

function leaves(node: Resources, prefix = ''): Map<string, string | readonly string[]> {
  const found = new Map<string, string | readonly string[]>();
  for (const [key, value] of Object.entries(node)) {
    const path = prefix ? `${prefix}.${key}` : key;
    if (typeof value === 'string' || Array.isArray(value)) found.set(path, value as string | readonly string[]);
    else for (const [inner, text] of leaves(value as Resources, path)) found.set(inner, text);
  }
  return found;
}

const placeholders = (text: string | readonly string[]) =>
  [...(typeof text === 'string' ? text : text.join(' ')).matchAll(/\{\{\s*(\w+)\s*\}\}/g)].map((m) => m[1]).sort();

const analyticsOnlyInEnglish = [
  'dateFrom', 'dateTo', 'sportsPnL', 'noSportsData', 'bet', 'numberOfBets', 'hitRate', 'sports', 'markets', 'competitions', 'teams',
].map((key) => `analytics.${key}`);
const sharedOnlyInEnglish = ['shared.noBets', 'shared.loadingMarkets'];

const englishOnly: Record<string, readonly string[]> = {
  pt: [...analyticsOnlyInEnglish, 'settings.showValuesOnHedgeColumnInLadder', ...sharedOnlyInEnglish],
  it: [...analyticsOnlyInEnglish, ...sharedOnlyInEnglish],
  es: [...analyticsOnlyInEnglish, 'settings.hotMarket', 'settings.centeredTradedVolume', ...sharedOnlyInEnglish],
};

const english = tablesOf('en');

describe('translation tables', () => {
  it('English has the 25 loading lines and no empty text', () => {
    expect(english.get('loadingMessages')?.loadingMessages).toHaveLength(25);
    for (const [group, table] of english) {
      for (const [key, text] of leaves(table)) expect(text.length, `${group}.${key}`).toBeGreaterThan(0);
    }
  });

  describe.each(Object.keys(englishOnly))('%s', (language) => {
    const tables = tablesOf(language);
    if (tables.size === 0) it.skip('has no tables yet', () => {});

    it.each([...tables.keys()])('group %s has the English keys, less those shown in English', (group) => {
      const source = english.get(group);
      expect(source, `no English group ${group}`).toBeDefined();
      const expected = [...leaves(source ?? {}).keys()]
        .map((key) => `${group}.${key}`)
        .filter((key) => !englishOnly[language]?.includes(key));
      const actual = [...leaves(tables.get(group) ?? {}).keys()].map((key) => `${group}.${key}`);
      expect(actual.sort()).toEqual(expected.sort());
    });

    it.each([...tables.keys()])('group %s keeps every placeholder', (group) => {
      const source = leaves(english.get(group) ?? {});
      for (const [key, text] of leaves(tables.get(group) ?? {})) {
        const original = source.get(key);
        if (original === undefined) continue;
        expect(placeholders(text), `${group}.${key}`).toEqual(placeholders(original));
        expect(text.length, `${group}.${key}`).toBeGreaterThan(0);
      }
    });
  });

  it('the Italian loading lines number 26', () => {
    const lines = tablesOf('it').get('loadingMessages')?.loadingMessages;
    if (lines !== undefined) expect(lines).toHaveLength(26);
  });
});
