import { describe, expect, it } from 'vitest';
import { getColourGroupKeys, mergeThemeOverride, resolveDisplaySide, sideCellColours } from './ladderSkinEdits';

describe('ladder skin edits', () => {
  it.each([
    ['back', false, false, 'back'], ['back', true, false, 'lay'], ['lay', true, false, 'back'], ['anything', false, false, 'lay'],
    ['lay', false, true, 'lay'],
  ])('shows %s (inverted %s) as its side', (side, inverted, _unused, expected) => {
    expect(resolveDisplaySide(side, inverted)).toBe(expected);
  });

  it.each([
    ['lay', true, ['layBase', 'layBar', 'layCellText']],
    ['back', false, ['backCell', 'backEmpty']],
    ['center', false, ['centerBg', 'centerText', 'lastTradedBg', 'lastTradedText']],
    ['shared', true, ['bg', 'cellBorder', 'text', 'hoverOutline', 'tradedFlash', 'tradedFlashText', 'countdownBg']],
    ['toString', false, []],
  ])('the %s group (depth shading %s) edits its keys', (group, depthShading, keys) => {
    expect(getColourGroupKeys(group, { depthShading })).toEqual(keys);
  });

  it('one side colour fills the cell, the darkened empty cell and the weight of money', () => {
    expect(sideCellColours('back', '#6495ed')).toEqual({ backCell: '#6495ed', backEmpty: '#2a3f64', backWom: '#6495ed' });
    expect(sideCellColours('lay', '#ff0000', { emptyIsAlpha: true })).toEqual({ layCell: '#ff0000', layEmpty: '#ff0000', layWom: '#ff0000' });
  });

  it('merges overrides into a new object and drops entries left empty', () => {
    const skins = { graphite: { layCell: '#111111' }, neon: { bg: '#000000' } };
    const set = mergeThemeOverride(skins, 'graphite', { backCell: '#222222' });
    expect(set).toEqual({ graphite: { layCell: '#111111', backCell: '#222222' }, neon: { bg: '#000000' } });
    expect(skins.graphite).toEqual({ layCell: '#111111' });
    expect(mergeThemeOverride(skins, 'neon', { bg: null })).toEqual({ graphite: { layCell: '#111111' } });
    expect(mergeThemeOverride(null, 'turf', { text: undefined })).toEqual({});
  });
});
