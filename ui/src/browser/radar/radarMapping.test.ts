import { describe, expect, it, vi } from 'vitest';
import { createMappingCache, MAPPING_FRESH_MS, mappingFromFeed } from './radarMapping';

const entry = (matchId: string | null, williamHillId: string | null) => ({ matchId, uniqueTournamentId: '1032', sportId: '1', williamHillId });

describe('the live-data mapping', () => {
  it.each([
    ['id and srId', { id: 1, srId: 'sr:1' }, { 1: entry('sr:1', null) }],
    ['betfairEventId and sportsradarId', { betfairEventId: '2', sportsradarId: 55 }, { 2: entry('55', null) }],
    ['only the second id', { id: '3', sr2Id: 'wh-3' }, { 3: entry(null, 'wh-3') }],
    ['williamHillId', { id: '4', srId: 's', williamHillId: 'w' }, { 4: entry('s', 'w') }],
    ['no provider id', { id: '5' }, {}],
    ['no event id', { srId: 'x' }, {}],
    ['not an object', 'nonsense', {}],
  ])('maps an item with %s', (_, item, expected) => {
    expect(mappingFromFeed([item])).toEqual(expected);
  });

  it('a non-list answer maps nothing', () => {
    expect(mappingFromFeed({ id: 1, srId: 'x' })).toEqual({});
  });

  it('answers replies from a fresh cache, one fetch at a time, and logs failures', async () => {
    let now = 0;
    const fetchFeed = vi.fn(async () => [{ id: '9', srId: 'sr:9' }]);
    const cache = createMappingCache({ fetchFeed, now: () => now });
    const [a, b] = await Promise.all([cache.fetchMapping(), cache.mappingForReply()]);
    expect(a).toBe(b);
    expect(fetchFeed).toHaveBeenCalledTimes(1);
    for (let i = 0; i < 10; i += 1) await cache.mappingForReply();
    expect(fetchFeed).toHaveBeenCalledTimes(1);
    now = MAPPING_FRESH_MS;
    await cache.mappingForReply();
    expect(fetchFeed).toHaveBeenCalledTimes(2);

    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    fetchFeed.mockRejectedValueOnce(new Error('attempt 2 send: refused'));
    expect(await cache.fetchMapping()).toEqual({});
    expect(error).toHaveBeenCalledWith('Error fetching radar mappings:', expect.any(Error));
    error.mockRestore();
  });
});
