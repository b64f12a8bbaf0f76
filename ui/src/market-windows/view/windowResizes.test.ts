import { describe, expect, it } from 'vitest';
import { oneAtATime } from './oneAtATime';
import type { LogicalSize } from './ownWindowSize';
import { createWindowCollapse } from './windowCollapse';
import { createWindowFit } from './windowFit';

// A window that takes a new size a little after it is asked, as a GTK window does: the size
// read before then is the old one.
function slowWindow(start: LogicalSize, record: unknown) {
  let size = start;
  const asked: LogicalSize[] = [];
  const pause = () => new Promise((resolve) => setTimeout(resolve, 5));
  const read = async () => {
    await pause();
    return size;
  };
  const setSize = async (next: LogicalSize) => {
    asked.push(next);
    await pause();
    size = next;
  };
  const oneResizeAtATime = oneAtATime();
  const fit = createWindowFit({ size: read, workAreaHeight: async () => 1000, setSize, oneResizeAtATime });
  const collapse = createWindowCollapse({
    size: read,
    availableHeight: async () => 1000,
    setSize,
    oneResizeAtATime,
    setResizable: async () => undefined,
    setCollapsedFlag: () => undefined,
    readRecord: async () => record,
    writeRecord: () => undefined,
  });
  return { fit, collapse, size: () => size, asked };
}

describe('the market view window, fitted and collapsed at once', () => {
  const fixed = { rowWidth: 3, dynamic: false, perLadder: null, helper: false, matrixWidth: null };

  it.each([
    ['no record: the window keeps its height and is not resized for it', null, 640, [{ width: 600, height: 640 }]],
    ['collapsed at quit', { collapsed: true, height: 700 }, 700, [{ width: 500, height: 700 }, { width: 600, height: 700 }]],
  ])('fits its ladders while it reopens with %s', async (_, record, height, asked) => {
    const w = slowWindow({ width: 500, height: 640 }, record);
    await Promise.all([w.collapse.boot(), w.fit.fit(fixed, 2)]);
    expect(w.size()).toEqual({ width: 600, height });
    expect(w.asked).toEqual(asked);
  });

  it('keeps the fitted width when it collapses while the fit is on its way', async () => {
    const w = slowWindow({ width: 500, height: 640 }, { collapsed: false, height: 640 });
    await w.collapse.boot();
    await Promise.all([w.fit.fit(fixed, 2), w.collapse.toggle()]);
    expect(w.size()).toEqual({ width: 600, height: 30 });
  });
});
