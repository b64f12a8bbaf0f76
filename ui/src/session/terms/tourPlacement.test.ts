import { describe, expect, it } from 'vitest';
import { placeTourCard, spotlightRect } from './tourPlacement';

const viewport = { width: 800, height: 600 };
const card = { width: 200, height: 100 };

describe('tour card placement', () => {
  it('centres the card without a usable anchor', () => {
    expect(placeTourCard({ anchor: null, viewport, card, safeTop: 40 })).toEqual({ top: 250, left: 300, side: 'center', anchored: false });
    expect(placeTourCard({ anchor: { top: 0, left: 0, width: 0, height: 10 }, viewport, card }).side).toBe('center');
  });
  it('goes below by default, above when there is no room below', () => {
    expect(placeTourCard({ anchor: { top: 50, left: 100, width: 40, height: 20 }, viewport, card })).toEqual({ top: 80, left: 20, side: 'bottom', anchored: true });
    expect(placeTourCard({ anchor: { top: 540, left: 300, width: 40, height: 20 }, viewport, card })).toEqual({ top: 430, left: 220, side: 'top', anchored: true });
  });
  it('stays below, clamped into the viewport, with no room on either side', () => {
    const tall = { width: 200, height: 280 };
    expect(placeTourCard({ anchor: { top: 250, left: 300, width: 40, height: 100 }, viewport, card: tall })).toMatchObject({ side: 'bottom', top: 320 });
  });
  it('lays the card over an anchor taller than half the viewport', () => {
    expect(placeTourCard({ anchor: { top: 0, left: 0, width: 400, height: 400 }, viewport, card })).toEqual({ top: 150, left: 100, side: 'over', anchored: true });
  });
});

describe('the spotlight', () => {
  it('grows the anchor by the padding on every side', () => {
    expect(spotlightRect({ top: 10, left: 10, width: 100, height: 20 })).toEqual({ top: 4, left: 4, width: 112, height: 32 });
    expect(spotlightRect(null)).toBeNull();
    expect(spotlightRect({ top: 1, left: 1, width: 0, height: 5 })).toBeNull();
  });
});
