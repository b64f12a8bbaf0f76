import { describe, expect, it } from 'vitest';
import { guideY, resizedHeight, sectionHeightOf } from './sectionResize';

describe('resizing a bottom section', () => {
  it.each([
    ['50 px upwards grows it by 50', 125, 400, 350, 175],
    ['300 px upwards stops at 320', 125, 400, 100, 320],
    ['300 px downwards stops at 80', 125, 400, 700, 80],
    ['a fraction of a pixel rounds', 125, 400, 389.6, 135],
  ])('%s', (_name, start, startY, y, expected) => expect(resizedHeight(start, startY, y)).toBe(expected));

  it('the guide stops where the height stops', () => {
    expect(guideY(400, 125, resizedHeight(125, 400, 100))).toBe(205);
    expect(guideY(400, 125, 175)).toBe(350);
  });

  it.each([['140px', 140], ['', 125], ['auto', 125], ['0px', 125]])('a variable reading %j is %d px', (text, px) =>
    expect(sectionHeightOf(text)).toBe(px));
});
