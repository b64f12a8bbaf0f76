import { describe, expect, it } from 'vitest';
import { MENU_Z_INDEX, placeCompactMenu, placePopoverMenu } from './menuPlacement';

const viewport = { width: 800, height: 600 };
const at = (left: number, top: number, width = 40, height = 20) => ({ left, top, right: left + width, bottom: top + height });

describe('popover menu placement', () => {
  it.each([
    ['below a control in the middle', at(380, 100), 220, 100, { left: 290, top: 124, width: 220 }],
    ['kept 8 px from the left edge', at(0, 100), 220, 100, { left: 8, top: 124, width: 220 }],
    ['kept 8 px from the right edge', at(780, 100), 220, 100, { left: 572, top: 124, width: 220 }],
    ['above a control near the bottom', at(380, 560), 220, 100, { left: 290, top: 456, width: 220 }],
    ['200 px tall before it is measured', at(380, 420), 220, null, { left: 290, top: 216, width: 220 }],
    ['narrowed to the window less the margins', at(380, 100), 900, 100, { left: 8, top: 124, width: 784 }],
  ])('%s', (_name, trigger, width, height, expected) => {
    expect(placePopoverMenu(trigger, width, height, viewport)).toEqual(expected);
  });

  it('is clamped 8 px below the top when it fits neither below nor above', () => {
    expect(placePopoverMenu(at(380, 200), 220, 500, viewport).top).toBe(92);
    expect(placePopoverMenu(at(380, 60), 220, 590, viewport).top).toBe(8);
  });

  it('stays attached to a trigger that scrolled', () => {
    expect(placePopoverMenu(at(380, 40), 220, 100, viewport).top).toBe(64);
  });

  it('sits above everything', () => expect(MENU_Z_INDEX).toBe(9999));
});

describe('compact menu placement', () => {
  it.each([
    ['left-aligned below', at(100, 100), 160, 3, null, { left: 100, top: 124, width: 160 }],
    ['kept 8 px inside the right edge', at(700, 100), 160, 3, null, { left: 632, top: 124, width: 160 }],
    ['above, 34 px per item before measuring', at(100, 540), 160, 4, null, { left: 100, top: 400, width: 160 }],
    ['at the top when it fits nowhere', at(100, 200), 160, 2, 500, { left: 100, top: 8, width: 160 }],
    ['higher still when taller than the window', at(100, 200), 160, 2, 620, { left: 100, top: -28, width: 160 }],
  ])('%s', (_name, trigger, width, items, height, expected) => {
    expect(placeCompactMenu(trigger, width, height, items, viewport)).toEqual(expected);
  });
});
