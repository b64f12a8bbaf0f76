import { describe, expect, it } from 'vitest';
import { getNavIcon } from './navIcons';
import {
  DEFAULT_FAVOURITE_MARKET_TYPES, formatMarketTypeLabel, movedRunner, presetOf, toggledFavouriteMarketType, withoutPreset, withPresetRunners,
} from './marketPresets';

const fav = { sortPriority: 1, runnerName: 'Favourite' };
const second = { sortPriority: 2, runnerName: 'Second' };

describe('market presets', () => {
  it('stores the runners of a sport and type beside the others, and removes an emptied sport', () => {
    const one = withPresetRunners({}, '1', 'MATCH_ODDS', [fav, second]);
    expect(one).toEqual({ 1: { MATCH_ODDS: { runners: [fav, second] } } });
    const two = withPresetRunners(one, '1', 'CORRECT_SCORE', [second]);
    expect(presetOf(two, '1', 'MATCH_ODDS')).toEqual({ runners: [fav, second] });
    expect(withoutPreset(two, '1', 'CORRECT_SCORE')).toEqual(one);
    expect(withoutPreset(one, '1', 'MATCH_ODDS')).toEqual({});
    expect(presetOf({}, '7', 'WIN')).toBeNull();
  });

  it.each([
    [0, -1, [fav, second]],
    [0, 1, [second, fav]],
    [1, -1, [second, fav]],
    [1, 1, [fav, second]],
  ] as const)('moves runner %j by %j', (index, step, expected) => {
    expect(movedRunner([fav, second], index, step)).toEqual(expected);
  });

  it.each([
    ['WIN', ['MATCH_ODDS', 'ANTEPOST_WIN', 'MONEY_LINE']],
    ['CORRECT_SCORE', [...DEFAULT_FAVOURITE_MARKET_TYPES, 'CORRECT_SCORE']],
  ])('toggles %j in the favourite market types', (code, expected) => {
    expect(toggledFavouriteMarketType(DEFAULT_FAVOURITE_MARKET_TYPES, code)).toEqual(expected);
  });

  it.each([
    ['OVER_UNDER_25', 'Over/Under 2.5'],
    ['FIRST_HALF_GOALS_05', 'First Half Goals 0.5'],
    ['BOTH_TEAMS_TO_SCORE', 'Both Teams To Score'],
    ['MATCH_ODDS', 'Match Odds'],
    ['', ''],
  ])('labels %j as %j', (code, label) => {
    expect(formatMarketTypeLabel(code)).toBe(label);
  });

  it.each([
    [{ type: 'EVENT_TYPE', id: 1 }, '⚽'],
    [{ type: 'EVENT_TYPE', id: '4339' }, '🐕'],
    [{ type: 'EVENT_TYPE', id: 999999 }, '📅'],
    [{ type: 'MARKET', marketType: 'CORRECT_SCORE' }, '🎯'],
    [{ type: 'MARKET', marketType: 'ASIAN_HANDICAP' }, ''],
    [{ type: 'GROUP', id: 1 }, ''],
    [{ type: 'OTHER' }, ''],
  ])('gives %j the emoji %j', (node, emoji) => {
    expect(getNavIcon(node)).toMatchObject({ src: null, emoji });
  });
});
