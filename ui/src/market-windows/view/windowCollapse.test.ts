import { describe, expect, it } from 'vitest';
import { oneAtATime } from './oneAtATime';
import type { LogicalSize } from './ownWindowSize';
import { createWindowCollapse, type CollapseRecord } from './windowCollapse';

function fakeWindow(start: LogicalSize, { available = 1000 as number | null, record = null as unknown } = {}) {
  let size = start;
  const written: CollapseRecord[] = [];
  const flags: boolean[] = [];
  const resizable: boolean[] = [];
  const collapse = createWindowCollapse({
    size: async () => size,
    availableHeight: async () => available,
    setSize: async (next) => void (size = next),
    oneResizeAtATime: oneAtATime(),
    setResizable: async (value) => void resizable.push(value),
    setCollapsedFlag: (value) => void flags.push(value),
    readRecord: async () => record,
    writeRecord: (value) => void written.push(value),
  });
  return { collapse, size: () => size, written, flags, resizable };
}

describe('window collapse', () => {
  it('collapses to the title bar and restores the height it had', async () => {
    const w = fakeWindow({ width: 600, height: 700 });
    await w.collapse.toggle();
    expect(w.size()).toEqual({ width: 600, height: 30 });
    expect(w.written.at(-1)).toEqual({ collapsed: true, height: 700 });
    expect(w.resizable).toEqual([false]);
    await w.collapse.toggle();
    expect(w.size()).toEqual({ width: 600, height: 700 });
    expect(w.written.at(-1)).toEqual({ collapsed: false, height: 700 });
    expect(w.flags).toEqual([true, false]);
  });

  it('does not collapse a window already no taller than the title bar', async () => {
    const w = fakeWindow({ width: 600, height: 25 });
    await w.collapse.toggle();
    expect(w.size()).toEqual({ width: 600, height: 25 });
    expect(w.written).toEqual([]);
    expect(w.collapse.isCollapsed()).toBe(false);
  });

  it.each([
    ['collapsed at quit', { collapsed: true, height: 640 }, { width: 500, height: 30 }, 640],
    ['a remembered height above the work area', { collapsed: true, height: 1400 }, { width: 500, height: 30 }, 1000],
    ['no record', null, { width: 500, height: 620 }, 620],
  ])('reopens %s at its height, never collapsed', async (_, record, start, height) => {
    const w = fakeWindow(start, { record });
    await w.collapse.boot();
    expect(w.size()).toEqual({ width: 500, height });
    expect(w.collapse.isCollapsed()).toBe(false);
  });

  it('leaves an expanded window as it is on opening', async () => {
    const w = fakeWindow({ width: 500, height: 620 }, { record: { collapsed: false, height: 900 } });
    await w.collapse.boot();
    expect(w.size()).toEqual({ width: 500, height: 620 });
    expect(w.written).toEqual([]);
  });

  it('takes one toggle at a time', async () => {
    const w = fakeWindow({ width: 600, height: 700 });
    await Promise.all([w.collapse.toggle(), w.collapse.toggle()]);
    expect(w.collapse.isCollapsed()).toBe(true);
    expect(w.written).toHaveLength(1);
  });
});
