import { describe, expect, it } from 'vitest';
import type { FeedMarket } from '../feed/feedTypes';
import { buildRows, navigationSearchRows, orderedGroups } from './buildRows';

const market = (marketId: string, extra: Partial<FeedMarket> = {}): FeedMarket => ({
  marketId, eventType: { id: '1' }, event: { id: `e${marketId}`, name: `Team ${marketId} v Other` }, ...extra,
});
const inputs = { sportId: '1', live: [], coming: [], favouriteExtras: [], isLive: false, favouritesOnly: false, search: '', searchResults: [], favouriteMatchSet: new Set<string>() };

describe('building the rows of a sport', () => {
  it('with the live switch on, a favourite of another day that is neither open nor in play is left out', () => {
    const rows = buildRows({
      ...inputs, isLive: true, favouritesOnly: true, favouriteMatchSet: new Set(['x', 'y']),
      favouriteExtras: [market('x', { status: 'SUSPENDED' }), market('y', { status: 'OPEN' })],
    });
    expect(rows.map((row) => row.marketId)).toEqual(['y']);
  });
  it('a search without the accent finds the accented team and adds no second row from the tree', () => {
    const rows = buildRows({
      ...inputs, coming: [market('1', { event: { id: 'e1', name: 'Atlético v Betis' } })], search: 'atletico',
      searchResults: [{ rowId: 'nav:e1', event: { id: 'e1', name: 'Atlético v Betis' } }, { rowId: 'nav:e9', event: { id: 'e9', name: 'Atletico B v C' } }],
    });
    expect(rows.map((row) => row.rowId ?? row.marketId)).toEqual(['1', 'nav:e9']);
  });
  it('with favourites only, navigation search results never appear', () => {
    const rows = buildRows({ ...inputs, favouritesOnly: true, search: 'team', searchResults: [{ rowId: 'nav:1', event: { id: '9' } }] });
    expect(rows).toEqual([]);
  });
  it('sorting by total matched puts one big market above many small ones', () => {
    const rows = [
      market('a', { competition: { id: 'small', name: 'S' }, totalMatched: 10 }),
      market('b', { competition: { id: 'small', name: 'S' }, totalMatched: 10 }),
      market('c', { competition: { id: 'big', name: 'B' }, totalMatched: 1000 }),
      market('d', { totalMatched: 5000 }),
    ];
    const groups = orderedGroups({ rows, sortBy: 'totalMatched', favourites: new Set(), favouriteCompetitionOrder: [], dedupe: false, otherName: 'Other', now: 0 });
    expect(groups.map((group) => group.id)).toEqual(['big', 'small', 'other']);
  });
});

describe('navigation search results', () => {
  const tree = [{ type: 'EVENT_TYPE', id: 2, name: 'Tennis', children: [
    { type: 'GROUP', id: 'g', name: 'ATP', children: [
      { type: 'EVENT', id: 'parent', name: 'Finals', children: [
        { type: 'EVENT', id: 'm', name: 'Alcaraz v Sinner', children: [{ type: 'MARKET', id: '1.1', marketStartTime: '2026-12-17T10:00:00.000Z' }] },
      ] },
    ] },
  ] }];
  it('carries the breadcrumb of its EVENT ancestors and its first child start', () => {
    const rows = navigationSearchRows({ tree, sportId: '2', search: 'sinner', from: new Date(2026, 11, 16).toISOString(), withPath: true });
    expect(rows.map((row) => [row.rowId, row.breadcrumb, row.marketStartTime, row.startsOnOtherDay])).toEqual([
      ['nav:m', 'Finals', '2026-12-17T10:00:00.000Z', true],
    ]);
  });
});
