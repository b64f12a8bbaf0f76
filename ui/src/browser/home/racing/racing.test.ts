import { describe, expect, it } from 'vitest';
import { raceStateOf } from './raceState';
import { oneDate } from './RacingView';

describe('the race card', () => {
  it.each([
    ['CLOSED', false, 'closed'],
    ['SUSPENDED', false, 'live'],
    ['OPEN', true, 'live'],
    ['open', false, 'open'],
    ['LIVE', false, 'unknown'],
    [undefined, false, 'unknown'],
  ])('status %s, in play %s is %s', (status, inplay, state) => {
    expect(raceStateOf(status, inplay)).toBe(state);
  });
  it('a venue whose last race opens after midnight has no one date', () => {
    const race = (openDate: string) => ({ marketId: openDate, event: { openDate } });
    expect(oneDate([race(new Date(2026, 11, 16, 20).toISOString()), race(new Date(2026, 11, 16, 23).toISOString())])).toBe(true);
    expect(oneDate([race(new Date(2026, 11, 16, 23).toISOString()), race(new Date(2026, 11, 17, 0, 15).toISOString())])).toBe(false);
  });
});
