import { describe, expect, it } from 'vitest';
import { countryKeyOf, toggledNode, treeCountries } from './countryKeys';

describe('the country of a competition', () => {
  it.each([
    ['GBR', undefined, 'GB'],
    ['gb', undefined, 'GB'],
    ['INTERNATIONAL', 'GB', '__international__'],
    ['XKX', undefined, 'XK'],
    ['', 'ESP', 'ES'],
    ['', undefined, '__none__'],
    ['Europe', undefined, '__none__'],
  ])('region %j with event country %j sits under %s', (region, eventCountry, key) => {
    expect(countryKeyOf(region, eventCountry).key).toBe(key);
  });

  it('countries keep the order of their first competition and count the events', () => {
    const group = (id: string, country: string, events: number) => ({
      id, name: id, events: Array.from({ length: events }, () => ({ event: { countryCode: country } })),
    });
    const countries = treeCountries([group('c1', 'GB', 2), group('c2', 'ES', 1), group('c3', 'GB', 3)], new Map([['c2', 'INTERNATIONAL']]));
    expect(countries.map((c) => [c.key, c.competitions.map((g) => g.id), c.eventCount])).toEqual([
      ['GB', ['c1', 'c3'], 5],
      ['__international__', ['c2'], 1],
    ]);
  });
});

describe('opening the tree', () => {
  const empty = { open: new Set<string>(), closed: new Set<string>() };
  it('a country with one competition opens both; once the user closed the competition it stays closed', () => {
    const opened = toggledNode(empty, 'country:GB', ['competition:1']);
    expect([...opened.open]).toEqual(['country:GB', 'competition:1']);
    const competitionClosed = toggledNode(opened, 'competition:1');
    const countryClosed = toggledNode(competitionClosed, 'country:GB');
    const reopened = toggledNode(countryClosed, 'country:GB', ['competition:1']);
    expect([...reopened.open]).toEqual(['country:GB']);
  });
});
