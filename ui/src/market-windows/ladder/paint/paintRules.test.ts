import { describe, expect, it } from 'vitest';
import { columnFonts, gridLineWidth } from './cellText';
import { currencySymbol, formatPnL, pnlText } from './formatPnL';
import { columnFontFamilies, fontSizeForRow, getLadderFontStack, ladderFontEntry } from './ladderFonts';
import { boundedCache, fontPixelSize, PAINT_CACHE_SIZE } from './paintCaches';
import { unmatchedStop } from './paintLadder';
import { womTextColour } from './paintLadderHeader';

describe('fonts', () => {
  it.each([[20, 12], [40, 18], [10, 9], [0, 9], [25, 15]])('row height %d gives %d px text', (height, size) => expect(fontSizeForRow(height)).toBe(size));

  it.each([['cascadia', 'consolas'], ['lucida', 'consolas'], ['nope', 'system'], [undefined, 'system'], ['inter', 'inter']])(
    'font id %j reads as %s', (id, expected) => expect(ladderFontEntry(id).id).toBe(expected));

  it('gives a column its own known family and a size within 7..28', () => {
    const type = columnFontFamilies({ center: 'inter', lay: 'bogus' }, { center: 40, lay: 3.4, back: -1 }, { family: 'base', size: 12 });
    expect(type('center')).toEqual({ family: getLadderFontStack('inter'), size: 28 });
    expect(type('lay')).toEqual({ family: 'base', size: 7 });
    expect(type('back')).toEqual({ family: 'base', size: 12 });
  });

  it('builds four canvas fonts per column and clips those above the base size', () => {
    expect(columnFonts('F', 9, 12)).toEqual({ normal: '9px F', bold: 'bold 9px F', extraBold: '800 9px F', small: '8px F', clip: false });
    expect(columnFonts('F', 14, 12).clip).toBe(true);
  });

  it('reads the pixel size of a font string, 12 without one, from a cache of 64', () => {
    expect([fontPixelSize('bold 15px x'), fontPixelSize('caption')]).toEqual([15, 12]);
    const cache = boundedCache<number>();
    for (let i = 0; i < 100; i++) cache.get(String(i), () => i);
    expect([cache.size, PAINT_CACHE_SIZE]).toEqual([64, 64]);
    let made = 0;
    cache.get('0', () => ++made);
    cache.get('99', () => ++made);
    expect(made).toBe(1);
  });
});

describe('cell rules', () => {
  it.each([[20, 0, 0], [20, null, 1], [10, 3, 1.5], [20, 9, 3], [10, 0.2, 0.5], [20, 'x', 1]])('row %d, grid weight %j: %d px lines', (height, weight, width) =>
    expect(gridLineWidth(height, weight)).toBe(width));

  it.each([[12345.678, '12346'], [-3.456, '-3.46'], [12.5, '12.5'], [12.0, '12'], [9999.999, '10000']])('P&L %d reads %s', (value, text) =>
    expect(formatPnL(value)).toBe(text));

  it('writes P&L as a percentage of the divisor when asked and possible', () => {
    expect(pnlText(1.234, true, 10)).toBe('12.3%');
    expect(pnlText(1.234, true, 0)).toBe('1.23');
  });

  it.each([['GBP', '£'], ['EUR', '€'], ['AUD', '$'], ['SEK', 'SEK'], [null, '£']])('currency %j shows %s', (code, symbol) =>
    expect(currencySymbol(code)).toBe(symbol));

  it('keeps the unmatched split fixed in the traded column and off the number in the centre one', () => {
    expect(unmatchedStop('traded', 48, 20)).toBe(0.8);
    const length = (48 + 20) * Math.SQRT1_2;
    expect(unmatchedStop('center', 48, 20)).toBeCloseTo(Math.min(38 / length, 1 - 5.5 / length), 6);
    expect(unmatchedStop('center', 4, 2)).toBe(0);
  });

  it('writes the weight of money in the most readable of text, black and white; the earlier wins ties', () => {
    expect(womTextColour('#777777', '#000000', '#000000')).toBe('#FFFFFF');
    expect(womTextColour('#777777', '#FFFFFF', '#FFFFFF')).toBe('#000000');
    expect(womTextColour('#000000', '#FFFFFF', '#FFFFFF')).toBe('#000000');
  });
});
