import { describe, expect, it } from 'vitest';
import { oneAtATime } from './oneAtATime';
import { createWindowFit, wantedWidth } from './windowFit';

function fakeWindow(width: number) {
  const sizes: { width: number; height: number }[] = [];
  let current = { width, height: 700 };
  const fit = createWindowFit({
    size: async () => current,
    workAreaHeight: async () => 650,
    setSize: async (size) => {
      current = size;
      sizes.push(size);
    },
    oneResizeAtATime: oneAtATime(),
  });
  return { fit, sizes };
}

describe('the market view window width', () => {
  const fixed = { rowWidth: 3, dynamic: false, perLadder: null, helper: false, matrixWidth: null };

  it('is 320 × 3 + 8 + 8 with dynamic ladders of 320, and 224 more with the helper', () => {
    const dynamic = { ...fixed, dynamic: true, perLadder: 320 };
    expect(wantedWidth(dynamic, 3)).toBe(976);
    expect(wantedWidth({ ...dynamic, helper: true }, 3)).toBe(1200);
  });

  it('fits fixed ladders and keeps the height inside the work area; a fit within 1 px does nothing', async () => {
    const w = fakeWindow(500);
    await w.fit.fit(fixed, 3);
    expect(w.sizes).toEqual([{ width: 898, height: 650 }]);
    await w.fit.fit(fixed, 3);
    expect(w.sizes).toHaveLength(1);
  });

  it('goes back to exactly the width it had before the grid', async () => {
    const w = fakeWindow(733);
    await w.fit.toGrid();
    await w.fit.fromGrid(898);
    expect(w.sizes.map((s) => s.width)).toEqual([960, 733]);
  });

  it('lets the last of two overlapping resizes win', async () => {
    const w = fakeWindow(500);
    await Promise.all([w.fit.fit(fixed, 1), w.fit.fit(fixed, 2)]);
    expect(w.sizes.map((s) => s.width)).toEqual([600]);
  });
});
