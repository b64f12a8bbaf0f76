import { describe, expect, it } from 'vitest';
import { blendHex, contrastCacheSize, contrastRatio, contrastTextClass, contrastTextColor, parseColorAlpha, parseColorRgb, softenHex, toHexByte } from './colour';

describe('colour arithmetic', () => {
  it.each([
    ['#ff000080', [255, 0, 0]],
    ['00ff00', [0, 255, 0]],
    ['#abc', [170, 187, 204]],
    ['rgb(1, 2, 3)', [1, 2, 3]],
    ['rgba(4 5 6 / .5)', [4, 5, 6]],
    ['red', null],
  ])('parseColorRgb(%s)', (text, rgb) => {
    expect(parseColorRgb(text)).toEqual(rgb);
  });

  it.each([
    ['#ff000080', 128 / 255],
    ['rgba(1,2,3,1.5)', 1],
    ['#ff0000', null],
  ])('parseColorAlpha(%s)', (text, alpha) => {
    expect(parseColorAlpha(text)).toBe(alpha);
  });

  it.each([
    [-3, '00'],
    [255.4, 'ff'],
    [300, 'ff'],
    [10.6, '0b'],
  ])('toHexByte(%s)', (n, hex) => {
    expect(toHexByte(n)).toBe(hex);
  });

  it.each([
    ['#FFFFFF', '#000000'],
    ['#000000', '#FFFFFF'],
    ['not a colour', '#FFFFFF'],
    ['#767676', '#000000'],
    ['#757575', '#FFFFFF'],
  ])('contrastTextColor(%s)', (background, text) => {
    expect(contrastTextColor(background)).toBe(text);
    expect(contrastTextClass(background)).toBe(text === '#000000' ? 'text-black' : 'text-white');
  });

  it('keeps at most 64 contrast answers and still answers every colour', () => {
    for (let i = 0; i < 200; i += 1) contrastTextColor(`#${i.toString(16).padStart(6, '0')}`);
    expect(contrastCacheSize()).toBe(64);
    expect(contrastTextColor('#000000')).toBe('#FFFFFF');
    expect(contrastTextColor('#ffffff')).toBe('#000000');
    expect(contrastCacheSize()).toBe(64);
  });

  it('measures WCAG contrast', () => {
    expect(contrastRatio('#000', '#fff')).toBeCloseTo(21, 5);
  });

  it.each([
    ['#ff000080', '#000000', 1, '#800000'],
    ['#ff0000', '#0000ff', 0.5, '#800080'],
    ['junk', '#ffffff', 0.5, '#808080'],
  ])('blendHex(%s over %s at %s)', (colour, background, factor, expected) => {
    expect(blendHex(colour, background, factor)).toBe(expected);
  });

  it.each([
    ['#ffffff', undefined, '#6b6b6b'],
    ['#fff', undefined, '#6b6b6b'],
    ['#203B68', 0.5, '#101e34'],
    ['red', undefined, 'red'],
    ['#ff000080', undefined, '#ff000080'],
  ])('softenHex(%s, %s)', (hex, factor, expected) => {
    expect(softenHex(hex, factor)).toBe(expected);
  });
});
