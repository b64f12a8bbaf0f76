import { describe, expect, it } from 'vitest';
import { getLiveMatchState, halfBars, parseSetScores, radarWindowLabel } from './liveMatch';

const football = (betfair: Record<string, unknown>) => ({ betfair });

describe('live match state', () => {
  it.each([
    [{ status: 'COMPLETE' }, false, { display: 'FT', animate: false, color: 'text-white' }],
    [{ status: 'IN_PLAY', inPlayMatchStatus: 'FirstHalfEnd', elapsedRegularTime: 45 }, false, { display: 'HT', animate: false, color: 'text-yellow-500' }],
    [{ status: 'IN_PLAY', inPlayMatchStatus: 'SecondHalf', elapsedRegularTime: 60, elapsedAddedTime: 2 }, false,
      { display: 60, animate: true, color: 'text-green-500', extra: 2 }],
    [{ status: 'IN_PLAY', inPlayMatchStatus: 'SecondHalfEnd', elapsedRegularTime: 90, elapsedAddedTime: 4 }, true,
      { display: 90, animate: true, color: 'text-yellow-500', extra: undefined }],
    [{ status: 'NOT_STARTED' }, false, {}],
  ])('%j', (betfair, highlight, state) => {
    expect(getLiveMatchState(football(betfair), highlight)).toEqual(state);
  });

  it('has no state without the exchange part', () => expect(getLiveMatchState({})).toEqual({}));

  it.each([[30, [66.67, 0]], [60, [100, 33.33]], [0, [0, 0]], [95, [0, 0]]])('minute %d fills the bars to %j', (minute, bars) => {
    const [a, b] = halfBars(minute);
    expect([Math.round(a * 100) / 100, Math.round(b * 100) / 100]).toEqual(bars);
  });
});

describe('set scores', () => {
  it('colour the won set green and the leader of the set in play yellow', () => {
    expect(parseSetScores({ player1SetScores: '6,3', player2SetScores: '4,6' })).toEqual({
      1: [{ score: '6', color: 'text-green-300', bold: true }, { score: '3', color: 'text-primary-300', bold: false }],
      2: [{ score: '4', color: 'text-primary-300', bold: false }, { score: '6', color: 'text-yellow-300', bold: true }],
    });
  });

  it('compare games as numbers, mark level scores bold, and need both lists', () => {
    expect(parseSetScores({ player1SetScores: '10', player2SetScores: '8' })[1][0]).toEqual({ score: '10', color: 'text-yellow-300', bold: true });
    expect(parseSetScores({ player1SetScores: '3', player2SetScores: '3' })[2][0]).toEqual({ score: '3', color: 'text-primary-300', bold: true });
    expect(parseSetScores({ player1SetScores: '6' })).toEqual({ 1: [], 2: [] });
  });
});

it('radar window labels keep only safe characters', () => {
  expect(radarWindowLabel('12 345/6')).toBe('radar-123456');
  expect(radarWindowLabel(undefined)).toBe('radar-');
});
