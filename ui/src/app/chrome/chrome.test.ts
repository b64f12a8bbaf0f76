import { describe, expect, it } from 'vitest';
import type { TitleBarAction } from '../../market-windows';
import { shortcutVerdict } from './shortcutGuard';
import { arrangeTitleBarActions } from './titleBarLayout';
import { findWindowSlotX } from './windowSlot';
import { fitIntoWorkArea } from './workArea';

describe('findWindowSlotX', () => {
  const area = { areaLeft: 0, areaRight: 1000 };
  it.each([
    ['no windows: the left edge', [], 300, 0],
    ['right of the others, touching spans merged', [{ x: 0, width: 300 }, { x: 300, width: 200 }], 300, 500],
    ['outside the area ignored', [{ x: -500, width: 400 }, { x: 1200, width: 300 }], 300, 0],
    ['no room on the right: the last gap that fits', [{ x: 0, width: 100 }, { x: 400, width: 100 }, { x: 800, width: 200 }], 250, 500],
    ['a gap before the first span', [{ x: 400, width: 600 }], 300, 0],
    ['full and no gap: cascade by the merged spans', [{ x: 0, width: 450 }, { x: 500, width: 500 }], 300, 60],
    ['a bad width counts as 0', [{ x: 0, width: 1000 }], Number.NaN, 1000],
  ])('%s', (_name, windows, width, x) => {
    expect(findWindowSlotX({ windows, ...area, width })).toBe(x);
  });

  it('cascades modulo the number of 30 px steps in the area', () => {
    const windows = [0, 20, 40, 60, 80].map((x) => ({ x: x * 2, width: 15 }));
    expect(findWindowSlotX({ windows, areaLeft: 100, areaRight: 190, width: 200 })).toBe(100 + 30 * (5 % 3));
  });
});

describe('fitIntoWorkArea', () => {
  const area = { x: 0, y: 30, width: 1920, height: 1050 };
  it.each([
    ['inside stays', { x: 100, y: 100, width: 400, height: 600 }, { x: 100, y: 100, width: 400, height: 600 }],
    ['partly off the right and top moves in', { x: 1700, y: 0, width: 400, height: 600 }, { x: 1520, y: 30, width: 400, height: 600 }],
    ['left of the area moves right', { x: -50, y: 500, width: 400, height: 600 }, { x: 0, y: 480, width: 400, height: 600 }],
    ['larger than the area shrinks to it', { x: 10, y: 10, width: 3000, height: 2000 }, { x: 0, y: 30, width: 1920, height: 1050 }],
  ])('%s', (_name, window, fitted) => {
    expect(fitIntoWorkArea(window, area)).toEqual(fitted);
  });
});

describe('shortcut guard', () => {
  const key = (k: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey', boolean>> = {}) =>
    shortcutVerdict({ key: k, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...mods });
  it.each([
    ['Ctrl+R', key('r', { ctrlKey: true }), 'block'],
    ['Ctrl+Shift+R', key('R', { ctrlKey: true, shiftKey: true }), 'block'],
    ['Ctrl+P', key('p', { ctrlKey: true }), 'block'],
    ['Cmd+S', key('s', { metaKey: true }), 'block'],
    ['Ctrl+Shift+I', key('I', { ctrlKey: true, shiftKey: true }), 'block'],
    ['Ctrl+Alt+J', key('j', { ctrlKey: true, altKey: true }), 'block'],
    ['Ctrl+I', key('i', { ctrlKey: true }), 'pass'],
    ['Ctrl+C', key('c', { ctrlKey: true }), 'pass'],
    ['F3', key('F3'), 'no-default'],
    ['Shift+F3', key('F3', { shiftKey: true }), 'no-default'],
    ['Ctrl+F', key('f', { ctrlKey: true }), 'no-default'],
    ['Ctrl+K', key('k', { ctrlKey: true }), 'no-default'],
    ['Ctrl+Shift+K', key('k', { ctrlKey: true, shiftKey: true }), 'block'],
    ['Ctrl+Shift+F', key('F', { ctrlKey: true, shiftKey: true }), 'pass'],
    ['plain b', key('b'), 'pass'],
    ['plain r', key('r'), 'pass'],
  ])('%s', (_name, verdict, expected) => {
    expect(verdict).toBe(expected);
  });
});

describe('title-bar actions', () => {
  const action = (id: string, order?: number, extra: Partial<TitleBarAction> = {}): TitleBarAction => ({ id, order, ...extra });
  it('sort by order keeping ties in insertion order, split by side, and drop collapsed-only ones', () => {
    const actions = [
      action('radar', 45),
      action('b', 10),
      action('a', 10),
      action('lead', 60, { placement: 'leading' }),
      action('infoBar', 25, { hideWhenCollapsed: true }),
      action('zero'),
    ];
    const open = arrangeTitleBarActions(actions, false);
    expect(open.trailing.map((a) => a.id)).toEqual(['zero', 'b', 'a', 'infoBar', 'radar']);
    expect(open.leading.map((a) => a.id)).toEqual(['lead']);
    expect(arrangeTitleBarActions(actions, true).trailing.map((a) => a.id)).toEqual(['zero', 'b', 'a', 'radar']);
  });
});
