import { describe, expect, it } from 'vitest';
import type { FeedMarket, FeedRequests } from './feedTypes';
import { groupRacing } from './racingGroups';
import { refreshFeed } from './refreshFeed';

const market = (marketId: string, sport: string, extra: Partial<FeedMarket> = {}): FeedMarket => ({
  marketId, eventType: { id: sport }, runners: [{ selectionId: 1 }], ...extra,
});

function requestsOf(bySport: Record<string, { live: unknown; coming: unknown } | Error>): FeedRequests & { calls: string[] } {
  const calls: string[] = [];
  const answer = (sportIds: string[], which: 'live' | 'coming') => {
    const entry = bySport[sportIds[0] as string];
    if (entry instanceof Error) return Promise.reject(entry);
    return Promise.resolve(entry?.[which] ?? []);
  };
  return {
    calls,
    getLiveFavMarkets: ({ sportIds, startTime }) => {
      calls.push(`live ${sportIds} ${startTime}`);
      return answer(sportIds, 'live');
    },
    getInPlayEnabledFavMarkets: ({ sportIds, startTime }) => {
      calls.push(`coming ${sportIds} ${startTime}`);
      return answer(sportIds, 'coming');
    },
    fetchRunnersInfo: async ({ marketIds }) => marketIds.map((id) => ({ marketId: id, status: 'OPEN', inplay: id.startsWith('L'), runners: [{ selectionId: 1, lastPriceTraded: 2.5 }] })),
  };
}

const day = { from: '2026-12-16T00:00:00.000Z', to: '2026-12-16T23:59:59.999Z' };
const quiet = () => undefined;

describe('one refresh of the home feed', () => {
  it('asks sport by sport, in play from twelve hours earlier, and joins the books', async () => {
    const requests = requestsOf({ 1: { live: [market('L1', '1')], coming: [market('C1', '1')] }, 2: { live: [], coming: [market('C2', '2')] } });
    const result = await refreshFeed({ requests, sportIds: ['1', '2'], ...day, now: Date.parse('2026-12-16T09:00:00Z'), log: quiet });
    expect(requests.calls).toEqual([
      'live 1 2026-12-15T12:00:00.000Z', 'coming 1 2026-12-16T00:00:00.000Z',
      'live 2 2026-12-15T12:00:00.000Z', 'coming 2 2026-12-16T00:00:00.000Z',
    ]);
    expect(result.kind).toBe('lists');
    if (result.kind !== 'lists') return;
    expect(result.lists.fetchedLiveMarkets.map((m) => [m.marketId, m.inplay, m.inPlayOnly, m.runners?.[0]?.lastPriceTraded])).toEqual([['L1', true, true, 2.5]]);
    expect(result.lists.fetchedInPlayMarkets.map((m) => [m.marketId, m.inPlayOnly])).toEqual([['C1', false], ['C2', false]]);
    expect(result.lastError).toBeNull();
  });

  it.each([
    ['one of three sports failing keeps the others and shows no error', { 1: new Error('boom'), 2: { live: [market('L2', '2')], coming: [] }, 7: { live: [], coming: [market('C7', '7')] } }, 'lists', null],
    ['an answer that is no array counts as the sport failing', { 1: { live: { error: 1 }, coming: [] }, 2: { live: [market('L2', '2')], coming: [] } }, 'lists', null],
    ['every sport failing keeps the lists and reports the first', { 1: Object.assign(new Error('NO_SESSION'), { errorCode: 'NO_SESSION' }), 2: new Error('second') }, 'kept', { message: 'NO_SESSION', code: 'NO_SESSION' }],
    ['a failure with both lists empty is shown', { 1: new Error('boom'), 2: { live: [], coming: [] } }, 'lists', { message: 'boom', code: null }],
  ] as const)('%s', async (_, bySport, kind, lastError) => {
    const ids = Object.keys(bySport);
    const result = await refreshFeed({ requests: requestsOf(bySport as never), sportIds: ids, ...day, now: 0, log: quiet });
    expect(result.kind).toBe(kind);
    expect(result.lastError).toEqual(lastError);
  });

  it('builds the race card only when a racing sport is a favourite', async () => {
    const race = market('R1', '7', { event: { countryCode: 'GB', venue: 'Ascot' } });
    const requests = requestsOf({ 1: { live: [], coming: [race] }, 7: { live: [], coming: [race] } });
    const without = await refreshFeed({ requests, sportIds: ['1'], ...day, now: 0, log: quiet });
    const withRacing = await refreshFeed({ requests, sportIds: ['7'], ...day, now: 0, log: quiet });
    expect(without.kind === 'lists' && without.lists.fetchedRacingMarkets[7]).toEqual([]);
    expect(withRacing.kind === 'lists' && withRacing.lists.fetchedRacingMarkets[7].map((c) => c.country)).toEqual(['GB']);
  });
});

describe('the race card grouping', () => {
  const race = (id: string, sport: string, country: string, venue: string, start: string) =>
    market(id, sport, { event: { countryCode: country, venue }, marketStartTime: start });
  it('groups by sport, country and venue in first-seen order, races by start', () => {
    const racing = groupRacing([
      race('a', '7', 'GB', 'Ascot', '2026-12-16T15:00:00Z'),
      race('b', '7', 'IE', 'Naas', '2026-12-16T13:00:00Z'),
      race('c', '7', 'GB', 'Ascot', '2026-12-16T13:30:00Z'),
      race('d', '7', 'GB', 'Kempton', '2026-12-16T18:00:00Z'),
      race('e', '4339', 'GB', 'Romford', '2026-12-16T11:00:00Z'),
      race('f', '1', 'GB', '', '2026-12-16T11:00:00Z'),
    ]);
    expect(racing[7].map((c) => [c.country, c.venues.map((v) => [v.name, v.events.map((m) => m.marketId)])])).toEqual([
      ['GB', [['Ascot', ['c', 'a']], ['Kempton', ['d']]]],
      ['IE', [['Naas', ['b']]]],
    ]);
    expect(racing[4339].map((c) => c.venues[0]?.name)).toEqual(['Romford']);
  });
});
