import { describe, expect, it } from 'vitest';
import { statusBadge } from './MarketStatusBadge';
import { competitionLine } from './startTime';

describe('the market status badge', () => {
  it.each([
    [{ status: 'OPEN', inPlay: true }, false, 'bg-lime-600', 'market.status.live'],
    [{ status: 'open', inplay: true }, true, 'bg-lime-600', 'market.shortStatus.live'],
    [{ status: 'OPEN' }, false, 'bg-sky-400', 'market.status.open'],
    [{ status: 'SUSPENDED' }, true, 'bg-red-400', 'market.shortStatus.suspended'],
    [{ status: 'CLOSED' }, true, 'bg-red-500', 'market.shortStatus.closed'],
    [{ status: 'INACTIVE' }, true, 'bg-green-300', 'market.status.inactive'],
  ])('%j (slim %s)', (market, slim, className, key) => {
    expect(statusBadge(market, slim)).toEqual({ className, key });
  });
});

it('the competition line leaves out what is absent', () => {
  expect(competitionLine('Premier League', '2030-03-05T14:30:00Z')).toMatch(/^Premier League \| 05 Mar \| \d\d:30$/);
  expect(competitionLine('', 'not a date')).toBe('');
  expect(competitionLine('Cup', undefined)).toBe('Cup');
});
