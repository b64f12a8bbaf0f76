import { describe, expect, it } from 'vitest';
import { ladderPrices } from '../model/ladderPrices';
import { collapseStorageKey, ladderPaused, restoreHeight, usableScreenHeight } from './collapseRecord';
import { bandAlpha, buildMinimapData, minimapClickOffset, minimapColours } from './minimapData';

const prices = ladderPrices(false);

describe('minimap data', () => {
  it('has nothing to draw for a runner without money', () => {
    expect(buildMinimapData({}, prices)).toMatchObject({ maxValue: 1, lowestBackIndex: -1, highestLayIndex: -1 });
  });

  it('runs the back zone from the top to the lowest back row; no lay zone without lay money', () => {
    const data = buildMinimapData({ '3': { lay: 0, back: 5, traded: 0 }, '3.05': { lay: 0, back: 9, traded: 0 } }, prices);
    expect(data.lowestBackIndex).toBe(prices.indexOf(3));
    expect(data.highestLayIndex).toBe(-1);
    expect(data.maxValue).toBe(9);
    expect(data.types[prices.indexOf(3.05)]).toBe(1);
  });

  it.each([[1000, 1000, 1], [1, 1000, 0.3 + (0.7 * Math.log(2)) / Math.log(1001)]])('value %d of %d is drawn at alpha %d', (value, max, alpha) =>
    expect(bandAlpha(value, max)).toBeCloseTo(alpha, 6));

  it('uses the side colours as triplets, swapped when inverted, with defaults', () => {
    expect(minimapColours('#0000ff', '#ff0000', false)).toEqual({ back: '0, 0, 255', lay: '255, 0, 0' });
    expect(minimapColours('#0000ff', '#ff0000', true)).toEqual({ back: '255, 0, 0', lay: '0, 0, 255' });
    expect(minimapColours('', 'rgb(1,2,3)', false)).toEqual({ back: '96, 165, 250', lay: '248, 113, 113' });
  });

  it('centres the clicked row within the content', () => {
    const base = { stripTop: 100, stripHeight: 350, totalItems: 350, itemSize: 20, viewportHeight: 400 };
    expect(minimapClickOffset({ ...base, pointerY: 100 + 175 })).toBe(175 * 20 - 190);
    expect(minimapClickOffset({ ...base, pointerY: 100 })).toBe(0);
    expect(minimapClickOffset({ ...base, pointerY: 449 })).toBe(7000 - 400);
  });
});

describe('window collapse record', () => {
  it('stores under the window label, or unknown', () => {
    expect([collapseStorageKey('1_2:::marketView'), collapseStorageKey(null)]).toEqual(['windowCollapse:1_2:::marketView', 'windowCollapse:unknown']);
  });

  it.each([[true, 30, true], [true, 60, true], [true, 61, false], [false, 30, false]])('collapsed %s at %d px pauses ladders: %s', (collapsed, height, paused) =>
    expect(ladderPaused(collapsed, height)).toBe(paused));

  it('restores the remembered height within the usable screen', () => {
    expect(usableScreenHeight({ workArea: { height: 2000 }, size: { height: 2160 }, scaleFactor: 2 })).toBe(1000);
    expect(usableScreenHeight({ size: { height: 900 } })).toBe(900);
    expect(usableScreenHeight(null)).toBeNull();
    expect(restoreHeight(800.4, 1000)).toBe(800);
    expect(restoreHeight(1200, 1000)).toBe(1000);
    expect(restoreHeight(1200, 20)).toBe(1200);
    expect(restoreHeight(30, 1000)).toBeNull();
  });
});
