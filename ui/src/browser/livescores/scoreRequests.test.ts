import { describe, expect, it } from 'vitest';
import { loopbackJurisdiction } from '../../session';
import { eventIdsOf, exchangeScoreRequests, scoreEndpoints, serveFromIncidents } from './scoreRequests';
import footballTimelines from './testdata/footballTimelines.json';
import raceDetails from './testdata/raceDetails.json';
import tennisIncidents from './testdata/tennisIncidents.json';
import tennisScores from './testdata/tennisScores.json';

const exchange = { ...loopbackJurisdiction('https://127.0.0.1:4431', { appKey: 'app-key' }), name: 'Elsewhere' };
const context = (extra: object) => ({ exchangeToken: 'token', exchange, ...extra });
const market = (eventId: unknown, sport = '1') => ({ event: { id: eventId }, eventType: { id: sport } }) as never;
const rpcAnswer = (result: unknown) => [{ jsonrpc: '2.0', result, id: 1 }];

const football = exchangeScoreRequests[1]!.list![0]!;
const [tennisList, incidentsList] = exchangeScoreRequests[2]!.list!;
const [tennisSingle, incidentsSingle] = exchangeScoreRequests[2]!.single!;
const racing = exchangeScoreRequests[7]!.single![0]!;

describe('score requests', () => {
  it('takes distinct non-empty event ids in first-seen order', () => {
    expect(eventIdsOf([market('2'), market(1), market('2'), market(''), market(null), market('3')])).toEqual(['2', '1', '3']);
  });

  it('asks the football timelines once for both markets of an event', () => {
    const request = football.requestFn(context({ liveMarkets: [market('28210051'), market(28210051), market('5')] }));
    expect(request?.method).toBe('GET');
    expect(request?.url).toBe(
      'https://127.0.0.1:4431/inplayservice/v1/eventTimelines?alt=json&locale=pt_BR&productType=EXCHANGE&regionCode=UK&eventIds=28210051%2C5',
    );
    expect(request?.headers).toEqual({
      Accept: 'application/json',
      'Content-Type': 'application/json',
      referer: 'https://www.betfair.com',
      origin: 'https://www.betfair.com',
    });
    expect(football.snapshot).toBe(true);
    expect(football.responseFn(footballTimelines, context({}))).toEqual({ 28210051: { betfair: footballTimelines[0] } });
  });

  it.each([
    ['football', football],
    ['tennis scores', tennisList!],
    ['tennis incidents', incidentsList!],
  ])('sends no %s list request without markets', (_, entry) => {
    expect(entry.requestFn(context({ liveMarkets: [] }))).toBeNull();
  });

  it('asks tennis scores and incidents as one-call JSON-RPC batches', () => {
    const scores = tennisList!.requestFn(context({ liveMarkets: [market('28237283', '2')] }));
    expect(scores?.url).toBe('https://127.0.0.1:4431/exchange/scores/json-rpc/v1');
    expect(JSON.parse(scores?.body ?? '')).toEqual([
      { jsonrpc: '2.0', method: 'ScoresAPING/v1.0/listScores', params: { updateKeys: [{ eventId: '28237283' }] }, id: 1 },
    ]);
    expect(scores?.headers).toMatchObject({ 'X-Application': 'app-key', 'X-Authentication': 'token' });
    const incidents = incidentsList!.requestFn(context({ liveMarkets: [market('28237283', '2')] }));
    expect(incidents?.url).toBe('https://api.betfair.com/exchange/scores/json-rpc/v1');
    expect(JSON.parse(incidents?.body ?? '')[0].method).toBe('ScoresAPING/v1.0/listIncidents');
    expect(tennisList!.responseFn(rpcAnswer(tennisScores), context({}))).toEqual({ 28237283: { betfair: tennisScores[0] } });
  });

  it.each([
    ['the recorded match', tennisIncidents[0]!.incidents, { server: '2', firstToServe: '1' }],
    ['a server only in the highest number', { 9: { values: {} }, 10: { values: { server: '1' } }, 2: { values: {} } }, { server: '1' }],
    ['numbers in numeric order', { 10: { values: { server: '2' } }, 9: { values: { server: '1' } } }, { server: '2' }],
    ['no serve at all', { 0: { values: { player1: 'a' } } }, {}],
  ])('finds the serve in %s', (_, incidents, expected) => {
    expect(serveFromIncidents(incidents)).toEqual(expected);
  });

  it('an incidents item without serve gives an empty list value and no single result', () => {
    const answer = rpcAnswer([{ eventId: '7', incidents: { 0: { values: {} } } }, { eventId: '8' }]);
    expect(incidentsList!.responseFn(answer, context({}))).toEqual({ 7: { betfair: {} } });
    expect(incidentsSingle!.responseFn(answer, context({}))).toBeNull();
    expect(incidentsSingle!.responseFn(rpcAnswer(tennisIncidents), context({}))).toEqual({
      provider: 'betfair',
      results: { server: '2', firstToServe: '1' },
    });
  });

  it.each([
    ['no id', null, null],
    ['an id', '28237283', { updateKeys: [{ eventId: '28237283' }] }],
  ])('builds the tennis single request with %s', (_, id, params) => {
    const request = tennisSingle!.requestFn(context({ id }));
    expect(request === null ? null : JSON.parse(request.body ?? '')[0].params).toEqual(params);
  });

  it('takes the first tennis item only when it names its event', () => {
    expect(tennisSingle!.responseFn(rpcAnswer(tennisScores), context({}))).toEqual({ provider: 'betfair', results: tennisScores[0] });
    expect(tennisSingle!.responseFn(rpcAnswer([{ values: {} }]), context({}))).toBeNull();
    expect(tennisSingle!.responseFn({ not: 'a list' }, context({}))).toBeNull();
  });

  it('reduces the races of a meeting to four fields', () => {
    const request = racing.requestFn(context({ id: 27873033 }));
    expect(JSON.parse(request?.body ?? '')[0]).toMatchObject({ method: 'ScoresAPING/v1.0/listRaceDetails', params: { meetingIds: ['27873033'] } });
    const result = racing.responseFn(rpcAnswer(raceDetails.slice(0, 2)), context({}));
    expect(result).toEqual({
      provider: 'betfair',
      results: {
        races: raceDetails.slice(0, 2).map(({ raceId, raceStatus, lastUpdated, responseCode }) => ({ raceId, raceStatus, lastUpdated, responseCode })),
      },
    });
    expect(racing.responseFn(rpcAnswer([]), context({}))).toBeNull();
  });

  it('a production build asks the exchange-wide endpoints whatever the site', () => {
    expect(scoreEndpoints({ name: 'Loopback', tennisScoresUrl: 'https://127.0.0.1:1/x', baseUrl: 'https://127.0.0.1:1' })).toEqual(
      __KELVARIN_TEST_BUILD__
        ? { globalScoresUrl: 'https://127.0.0.1:1/x', siteOrigin: 'https://127.0.0.1:1' }
        : { globalScoresUrl: 'https://api.betfair.com/exchange/scores/json-rpc/v1', siteOrigin: 'https://www.betfair.com' },
    );
  });
});
