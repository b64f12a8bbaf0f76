import { describe, expect, it } from 'vitest';
import { getMarketPreset, getMarketPresetState, matchPresetRunners } from './marketPresets';

const runners = [{ sortPriority: 1, runnerName: 'Home' }, { sortPriority: 3, runnerName: 'The Draw' }];
const presets = { enabled: true, bySport: { 1: { MATCH_ODDS: { runners } } } };

describe('market presets', () => {
  it.each([
    ['presets off', { ...presets, enabled: false }, '1', 'MATCH_ODDS', 'off'],
    ['type not known yet', presets, '1', undefined, 'pending'],
    ['sport not known yet', presets, '', 'MATCH_ODDS', 'pending'],
    ['a sport without presets', presets, '2', 'MATCH_ODDS', 'none'],
    ['a preset', presets, '1', 'MATCH_ODDS', `1|MATCH_ODDS|${JSON.stringify(runners)}`],
  ])('state with %s', (_name, value, sport, type, expected) => {
    expect(getMarketPresetState(value, sport, type)).toBe(expected);
  });

  it('finds a preset only when on and known', () => {
    expect(getMarketPreset(presets, 1, 'MATCH_ODDS')).toEqual({ runners });
    expect(getMarketPreset(presets, 1, 'OVER_UNDER_25')).toBeNull();
    expect(getMarketPreset({ ...presets, enabled: false }, 1, 'MATCH_ODDS')).toBeNull();
  });

  it.each([
    ['by number', [{ selectionId: 7, sortPriority: 1, runnerName: 'Other' }, { selectionId: 8, sortPriority: 3 }], [7, 8]],
    ['by name when no number matches', [{ selectionId: 9, sortPriority: 2, runnerName: 'The Draw' }], [9]],
    ['each runner once', [{ selectionId: 5, sortPriority: 1, runnerName: 'The Draw' }], [5]],
    ['nothing to match', [], []],
  ])('matches preset runners %s', (_name, market, expected) => {
    expect(matchPresetRunners(runners, market)).toEqual(expected);
  });
});
