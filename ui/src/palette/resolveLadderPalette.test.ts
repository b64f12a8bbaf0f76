import { afterEach, describe, expect, it } from 'vitest';
import type { LadderSettings } from './ladderSettings';
import { resolveLadderPalette } from './resolveLadderPalette';

const settings = (marketGlobal: NonNullable<LadderSettings['marketGlobal']>, darkMode = true): LadderSettings => ({
  global: { darkMode }, marketGlobal,
});

const SIDE_PAIRS = [['layCell', 'backCell'], ['layEmpty', 'backEmpty'], ['layBase', 'backBase'], ['layBar', 'backBar'],
  ['layCellText', 'backCellText'], ['layWom', 'backWom']] as const;

afterEach(() => document.documentElement.style.cssText = '');

describe('resolveLadderPalette', () => {
  it.each([
    ['modern', { modernLadderColors: true }, '#203B68', '#681A1A'],
    ['classic', { modernLadderColors: false }, '#93C5FD', '#FCA5A5'],
    ['theme table', { ladderColourMode: 'exchange' }, '#1652c9', '#be1e74'],
  ])('inverting exchanges every back and lay colour (%s)', (_case, look, back, lay) => {
    const plain = resolveLadderPalette(settings(look));
    const inverted = resolveLadderPalette(settings({ ...look, invertedColorsInLadder: true }));
    expect([plain.backCell, plain.layCell, inverted.backCell, inverted.layCell]).toEqual([back, lay, lay, back]);
    for (const [layKey, backKey] of SIDE_PAIRS) expect([inverted[layKey], inverted[backKey]]).toEqual([plain[backKey], plain[layKey]]);
  });

  it('ignores stored legacy side colours in the dark classic look only', () => {
    const look = { ladderColourMode: 'bright-legacy', modernLadderColors: false };
    expect(resolveLadderPalette(settings(look, true)).backCell).toBe('#93C5FD');
    const light = resolveLadderPalette(settings({ ...look, ladderColourMode: 'midnight' }, false));
    expect([light.backCell, light.layCell, light.bg]).toEqual(['#203B68', '#681A1A', '#FAFAF9']);
    // The back cell over the light page at 0.35: 0.35 × 0x20 + 0.65 × 0xfa = 174 (0xae), and so on.
    expect(light.backBase).toBe('#aeb7c6');
  });

  it('paints a theme table from its own tokens', () => {
    const palette = resolveLadderPalette(settings({ ladderColourMode: 'daylight' }, false));
    expect(palette).toMatchObject({
      themeTable: true, mode: 'bright', bg: '#ffffff', layCell: '#b91c1c', layBase: '#fee2e2', backBase: '#dbeafe',
      pnlPos: '#166534', pnlNeg: '#991B1B', centerBg: '#f3f4f6', lastTradedBg: '#111827', lastTradedText: '#FFFFFF',
      tradedBar: '#D6D3D1', cellBorder: '#d1d5db', unmatchedText: '#1E293B', piqText: '#6b7280',
    });
  });

  it('answers from the cache until a trading colour variable changes', () => {
    const look = settings({ ladderColourMode: 'ticker' });
    const first = resolveLadderPalette(look);
    expect(resolveLadderPalette(look)).toBe(first);
    expect(first.tradedFlash).toBe('#facc15');
    document.documentElement.style.setProperty('--qx-matched-flash', 'rgb(255, 0, 0)');
    const flashed = resolveLadderPalette(look);
    expect(flashed).not.toBe(first);
    expect([flashed.tradedFlash, flashed.tradedFlashText]).toEqual(['#ff0000', '#000000']);
  });

  it('derives base, bar, text and weight of money from a skin cell colour', () => {
    const palette = resolveLadderPalette(settings({ ladderColourMode: 'graphite', ladderSkin: { graphite: { layCell: '#ffff00', layCellText: '#123456' } } }));
    expect(palette).toMatchObject({ layCell: '#ffff00', layBar: '#ffff00', layBase: '#3a1f1f', layCellText: '#123456', layWom: '#ffff00', sideLayHex: '#ffff00' });
  });

  it('keeps the skin bar when the skin sets one', () => {
    const skin = { midnight: { backCell: '#00ff00', backBar: '#0000ff', backWom: '#222222' } };
    const palette = resolveLadderPalette(settings({ modernLadderColors: true, dataCellColouring: true, ladderSkin: skin }));
    expect([palette.backBar, palette.backBase, palette.backWom]).toEqual(['#0000ff', '#16253B', '#222222']);
  });
});
