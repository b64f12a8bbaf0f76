import { describe, expect, it } from 'vitest';
import { applyLadderSkin, getLadderSkin, sanitizeLadderSkin } from './ladderSkin';

describe('ladder skin', () => {
  it('keeps only known keys with #RRGGBB or #RRGGBBAA colours', () => {
    expect(sanitizeLadderSkin({ layCell: '#112233', madeUp: '#112233', backCell: 'red', bg: '#11223344', text: '#abc' }))
      .toEqual({ layCell: '#112233', bg: '#11223344' });
    expect(sanitizeLadderSkin({ backCell: 'blue' })).toBeNull();
    expect(sanitizeLadderSkin(['#112233'])).toBeNull();
  });

  it('copies only when a colour differs', () => {
    const palette = { bg: '#000000', text: '#ffffff' };
    expect(applyLadderSkin(palette, { bg: '#000000' })).toBe(palette);
    const changed = applyLadderSkin(palette, { bg: '#101010' });
    expect(changed).toEqual({ bg: '#101010', text: '#ffffff' });
    expect(palette.bg).toBe('#000000');
  });

  it.each([
    ['plain', {}, { back: { cell: '#0000ff', empty: '#00006b' }, lay: { cell: null, empty: null } }],
    ['inverted', { invertedColorsInLadder: true }, { back: { cell: null, empty: null }, lay: { cell: '#0000ff', empty: '#00006b' } }],
    ['data cells', { dataCellColouring: true }, { back: { cell: '#00ff00', empty: '#111111' }, lay: { cell: null, empty: null } }],
  ])('reads the side colours of the current theme (%s)', (_case, flags, expected) => {
    const ladderSkin = { graphite: { backCell: '#0000ff', backBar: '#00ff00', backBase: '#111111' } };
    expect(getLadderSkin({ marketGlobal: { ladderColourMode: 'graphite', ladderSkin, ...flags } })).toEqual(expected);
  });
});
