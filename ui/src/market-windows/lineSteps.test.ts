import { describe, expect, it } from 'vitest';
import { findLineSteps, lineOf, type LineMarket } from './lineSteps';

const totals = (id: string, line: string, eventId = '31') =>
  ({ marketId: id, marketName: `Over/Under ${Number(line) / 10} Goals`, description: { marketType: `OVER_UNDER_${line}` }, event: { id: eventId } });
const handicap = (id: string, name: string, type = 'ASIAN_HANDICAP') =>
  ({ marketId: id, marketName: name, marketType: type, eventId: '31' });

describe('line of a market', () => {
  it.each([
    ['OVER_UNDER_25', 'Over/Under 2.5 Goals', { kind: 'totals', line: 2.5, family: '31|OVER_UNDER|' }],
    ['over_under_05', 'Over/Under 0.5 Goals', { kind: 'totals', line: 0.5, family: '31|OVER_UNDER|' }],
    ['OVER_UNDER_25_CORNR', 'Over/Under 2.5 Corners', null],
    ['HANDICAP', 'Team A +1.5', { kind: 'handicap', line: 1.5, family: '31|HANDICAP|team a' }],
    ['ASIAN_HANDICAP', 'Liverpool -0.5  ', { kind: 'handicap', line: -0.5, family: '31|ASIAN_HANDICAP|liverpool' }],
    ['TEAM_A_HANDICAP', 'Team A 2', { kind: 'handicap', line: 2, family: '31|TEAM_A_HANDICAP|team a' }],
    ['HANDICAPPED', 'Team A +1.5', null],
    ['ASIAN_HANDICAP', 'Asian Handicap', null],
    ['MATCH_ODDS', 'Match Odds', null],
    // The types of the exchange's own recordings carry no line.
    ['WIN', '2m Hcap Chs', null],
    ['WINNER', 'Winner 2016/17', null],
  ])('%s named %s', (marketType, marketName, expected) => {
    expect(lineOf({ marketType, marketName, event: { id: 31 } })).toEqual(expected);
  });
});

describe('line steps', () => {
  const family: LineMarket[] = [totals('1.15', '15'), totals('1.25', '25'), totals('1.35', '35'), totals('1.99', '45', '77')];

  it.each([
    ['1.25', '3.5', '1.5'],
    ['1.35', null, '2.5'],
    ['1.15', '2.5', null],
  ])('from %s: next %s, prev %s', (id, next, prev) => {
    const steps = findLineSteps(family, family.find((m) => m.marketId === id)!);
    expect([steps.next?.label ?? null, steps.prev?.label ?? null]).toEqual([next, prev]);
  });

  it('handicaps step within their own side and label positive lines with a plus', () => {
    const markets = [handicap('2.1', 'Team A +1.5'), handicap('2.2', 'Team A -0.5'), handicap('2.3', 'Team A +2.5'), handicap('2.4', 'Team B +2.5')];
    const steps = findLineSteps(markets, markets[0]!);
    expect(steps.prev).toMatchObject({ label: '-0.5', kind: 'handicap', market: { marketId: '2.2' } });
    expect(steps.next).toMatchObject({ label: '+2.5', market: { marketId: '2.3' } });
  });

  it('the first market of a line wins, empty entries and id-less markets are skipped', () => {
    const markets = [null, totals('1.25', '25'), totals('1.35a', '35'), totals('1.35b', '35'), { ...totals('', '45') }];
    const steps = findLineSteps(markets, totals('1.25', '25'));
    expect(steps.next?.market.marketId).toBe('1.35a');
    expect(findLineSteps(markets, totals('1.35b', '35')).next).toBeNull();
  });

  it('a match odds market has no steps', () => {
    expect(findLineSteps(family, { marketId: '1.1', marketType: 'MATCH_ODDS', marketName: 'Match Odds' })).toEqual({ next: null, prev: null });
  });
});
