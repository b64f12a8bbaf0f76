import { describe, expect, it } from 'vitest';
import {
  addedMatch, defaultFavouriteSports, FAVOURITE_MATCH_KEEP_MS, favouritesFirst, prunedMatches, toggledMatch, toggledSport,
  withoutLastOfEvent,
} from './favouriteLists';
import { chunksOf } from './useFavouriteMatchMarkets';

const HOUR = 3_600_000;

describe('favourite sports', () => {
  it('a new user gets football, tennis and horse racing', () => {
    expect(defaultFavouriteSports().map((sport) => sport.id)).toEqual([1, 2, 7]);
  });
  it.each([
    ['removes a listed sport, matched loosely', '7', [1, 2]],
    ['appends a sport of the sports list', 4339, [1, 2, 7, 4339]],
    ['ignores a sport the list does not know', 999999999, [1, 2, 7]],
  ])('%s', (_, id, ids) => {
    expect(toggledSport(defaultFavouriteSports(), id).map((sport) => sport.id)).toEqual(ids);
  });
});

describe('favourite matches', () => {
  const now = Date.parse('2026-12-16T12:00:00Z');
  const at = (hoursAgo: number) => new Date(now - hoursAgo * HOUR).toISOString();
  it.each([
    ['seven hours ago', at(7), false],
    ['five hours ago', at(5), true],
    ['exactly six hours ago', new Date(now - FAVOURITE_MATCH_KEEP_MS).toISOString(), true],
    ['without a readable time', 'soon', true],
  ])('a match that started %s stays: %s', (_, marketStartTime, stays) => {
    expect(prunedMatches([{ marketId: '1.1', marketStartTime }], now)).toHaveLength(stays ? 1 : 0);
  });
  it('toggles by market id and ignores an entry without one', () => {
    const one = toggledMatch([], { marketId: '1.1', eventId: 'e' });
    expect(one.map((m) => m.marketId)).toEqual(['1.1']);
    expect(toggledMatch(one, { marketId: '1.1' })).toEqual([]);
    expect(toggledMatch(one, { eventId: 'e' })).toEqual(one);
    expect(addedMatch(one, { marketId: '1.1' })).toEqual(one);
  });
  it('the event star removes only the later of two entries of one event', () => {
    const list = [{ marketId: '1.1', eventId: 'e' }, { marketId: '1.2', eventId: 'x' }, { marketId: '1.3', eventId: 'e' }];
    expect(withoutLastOfEvent(list, 'e').map((m) => m.marketId)).toEqual(['1.1', '1.2']);
    expect(withoutLastOfEvent(list, 'none')).toEqual(list);
  });
  it('moves favourites to the front, keeping both orders; the same list without any', () => {
    const list = [{ marketId: 'a' }, { marketId: 'b' }, { marketId: 'c' }, { marketId: 'd' }];
    expect(favouritesFirst(list, new Set(['c', 'a'])).map((m) => m.marketId)).toEqual(['a', 'c', 'b', 'd']);
    expect(favouritesFirst(list, new Set())).toBe(list);
  });
  it('250 favourite matches make three chunks', () => {
    expect(chunksOf(Array.from({ length: 250 }, (_, i) => i), 100).map((chunk) => chunk.length)).toEqual([100, 100, 50]);
  });
});
