import { describe, expect, it, vi } from 'vitest';
import { createLiveScoresClient, hasNoLiveData } from './liveScoresClient';
import type { ScoreRequest } from './liveScoreTypes';
import raceDetails from './testdata/raceDetails.json';
import tennisScores from './testdata/tennisScores.json';

const exchange = {
  appKey: 'k',
  footballScoresUrl: 'https://fb.example/timelines',
  tennisScoresUrl: 'https://scores.example/rpc',
};
const session = { exchangeToken: 't', exchange };
const market = (eventId: string, sport: string) => ({ event: { id: eventId }, eventType: { id: sport } });
const rpcAnswer = (result: unknown) => [{ jsonrpc: '2.0', result, id: 1 }];
const methodOf = (request: ScoreRequest) => (request.body ? JSON.parse(request.body)[0].method : `GET ${request.url.split('?')[0]}`);

// Answers by method (or GET address); a method without an answer fails like a network error.
function sender(answers: Record<string, unknown>) {
  const sent: string[] = [];
  const send = vi.fn(async (request: ScoreRequest) => {
    const method = methodOf(request);
    sent.push(method);
    if (!(method in answers)) throw new Error('network down');
    return answers[method];
  });
  return { sent, send };
}

describe('runListScores', () => {
  it('sends one football and two tennis requests; a failed incidents request keeps the scores', async () => {
    const { sent, send } = sender({
      'GET https://fb.example/timelines': [{ eventId: 11, score: { home: { score: '1' } } }],
      'ScoresAPING/v1.0/listScores': rpcAnswer(tennisScores),
    });
    const client = createLiveScoresClient({ send });
    const map = await client.runListScores({
      ...session,
      liveMarkets: [market('11', '1'), market('11', '1'), market('28237283', '2'), market('99', '7')],
    });
    expect(sent.sort()).toEqual(['GET https://fb.example/timelines', 'ScoresAPING/v1.0/listIncidents', 'ScoresAPING/v1.0/listScores']);
    expect(map['11']).toEqual({ betfair: { eventId: 11, score: { home: { score: '1' } } } });
    expect(map['28237283']).toEqual({ betfair: tennisScores[0] });
  });

  it('replaces a football entry whole and merges a tennis one', async () => {
    const before = {
      11: { betfair: { score: { home: { score: '0' } }, timeElapsed: 10 } },
      28237283: { betfair: { values: { player1PointsWon: '15', isLive: '1' } } },
    };
    const { send } = sender({
      'GET https://fb.example/timelines': [{ eventId: '11', score: { home: { score: '1' } } }],
      'ScoresAPING/v1.0/listScores': rpcAnswer([{ eventId: '28237283', values: { player1PointsWon: '30' } }]),
      'ScoresAPING/v1.0/listIncidents': rpcAnswer([]),
    });
    const map = await createLiveScoresClient({ send }).runListScores({
      ...session,
      liveScoresData: before,
      liveMarkets: [market('11', '1'), market('28237283', '2')],
    });
    expect(map['11']).toEqual({ betfair: { eventId: '11', score: { home: { score: '1' } } } });
    expect(map['28237283']).toEqual({ betfair: { eventId: '28237283', values: { player1PointsWon: '30', isLive: '1' } } });
    expect(before[11].betfair.timeElapsed).toBe(10);
  });

  it('sends nothing without markets and answers a copy', async () => {
    const { send } = sender({});
    const before = { 5: { betfair: { a: 1 } } };
    const map = await createLiveScoresClient({ send }).runListScores({ ...session, liveScoresData: before });
    expect(send).not.toHaveBeenCalled();
    expect(map).toEqual(before);
    expect(map).not.toBe(before);
  });
});

describe('runSingleScores', () => {
  it('merges tennis results under the provider, creating the entry when missing', async () => {
    const { send } = sender({
      'ScoresAPING/v1.0/listScores': rpcAnswer(tennisScores),
      'ScoresAPING/v1.0/listIncidents': rpcAnswer([{ eventId: '28237283', incidents: { 1: { values: { server: '2' } } } }]),
    });
    const client = createLiveScoresClient({ send });
    const fresh = await client.runSingleScores({ ...session, id: '28237283', eventTypeId: '2' });
    expect(fresh['28237283']?.betfair).toEqual({ ...tennisScores[0], server: '2' });
    const kept = await client.runSingleScores({
      ...session,
      id: '28237283',
      eventTypeId: 2,
      liveScoresData: { 28237283: { betfair: { firstToServe: '1' }, other: { x: 1 } } },
    });
    expect(kept['28237283']).toEqual({ betfair: { ...tennisScores[0], server: '2', firstToServe: '1' }, other: { x: 1 } });
  });

  it.each([
    ['football has no single part', '1', {}],
    ['a racing answer without live data', '7', { 'ScoresAPING/v1.0/listRaceDetails': rpcAnswer(raceDetails.slice(-1)) }],
    ['every request failing', '2', {}],
  ])('leaves the map unchanged: %s', async (_, eventTypeId, answers) => {
    const before = { 99: { betfair: { old: true } } };
    const map = await createLiveScoresClient({ send: sender(answers).send }).runSingleScores({
      ...session,
      id: '99',
      eventTypeId,
      liveScoresData: before,
    });
    expect(map).toEqual(before);
  });

  it('stores the races of a meeting', async () => {
    const { send } = sender({ 'ScoresAPING/v1.0/listRaceDetails': rpcAnswer(raceDetails.slice(0, 1)) });
    const map = await createLiveScoresClient({ send }).runSingleScores({ ...session, id: '27873033', eventTypeId: '7' });
    expect((map['27873033']?.betfair as { races: unknown[] }).races).toHaveLength(1);
  });

  it.each([
    ['in the results', { responseCode: 'NO_LIVE_DATA_AVAILABLE' }, true],
    ['in every race', { races: [{ responseCode: 'NO_LIVE_DATA_AVAILABLE' }] }, true],
    ['in one race of two', { races: [{ responseCode: 'NO_LIVE_DATA_AVAILABLE' }, { responseCode: 'OK' }] }, false],
    ['nowhere', { races: [] }, false],
  ])('finds "no live data" %s', (_, results, expected) => {
    expect(hasNoLiveData(results)).toBe(expected);
  });
});
