import { describe, expect, it } from 'vitest';
import { getClothNumber, getSilksUrl, hasRunnerName, SILKS_HOST, stripClothNumber } from './silks';

describe('silks', () => {
  it.each([
    ['its own file name first', { colorsFilename: 'own.png', metadata: { COLOURS_FILENAME: 'x.jpg' } }, 'own.png'],
    ['the content host path with .png', { metadata: { COLOURS_FILENAME: '123.jpg' } }, `${SILKS_HOST}/feeds_images/Horses/SilkColours/123.png`],
    ['only the first .jpg replaced', { metadata: { COLOURS_FILENAME: 'a.jpg.jpg' } }, `${SILKS_HOST}/feeds_images/Horses/SilkColours/a.png.jpg`],
    ['none without a file', { metadata: {} }, null],
  ])('address: %s', (_name, runner, expected) => expect(getSilksUrl(runner)).toBe(expected));

  it.each([
    [{ clothNumber: 4, metadata: { CLOTH_NUMBER: '9' } }, '4'],
    [{ metadata: { CLOTH_NUMBER: '9' } }, '9'],
    [{}, ''],
  ])('cloth number of %j is %s', (runner, expected) => expect(getClothNumber(runner)).toBe(expected));

  it.each([
    ['12. Desert Crown', '12', 'Desert Crown'],
    ['12.Desert Crown', 12, 'Desert Crown'],
    ['Desert Crown', '12', 'Desert Crown'],
    ['1. Desert Crown', '12', '1. Desert Crown'],
    ['12. Desert Crown', '', '12. Desert Crown'],
  ])('stripClothNumber(%s, %s) = %s', (name, number, expected) => expect(stripClothNumber(name, number)).toBe(expected));

  it('a runner with only its cloth number has no name', () => {
    expect(hasRunnerName({ runnerName: '3. ', clothNumber: 3 })).toBe(false);
    expect(hasRunnerName({ runnerName: '3. Arkle', clothNumber: 3 })).toBe(true);
  });
});
