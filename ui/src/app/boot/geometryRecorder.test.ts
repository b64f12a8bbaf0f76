import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installGeometryRecorder } from './geometryRecorder';
import type { WindowControl } from './windowControl';

function recorderFor(label: string, size: { width: number; height: number }, scale: number | null = 1) {
  const handlers: Record<string, () => void> = {};
  const writes: [string, unknown][] = [];
  const win: WindowControl = {
    setLogicalSize: async () => undefined,
    show: async () => undefined,
    innerSize: async () => size,
    outerPosition: async () => ({ x: 10, y: 40 }),
    monitorScale: async () => scale,
    onResize: async (h) => void (handlers.resize = h),
    onMove: async (h) => void (handlers.move = h),
  };
  const store = { read: async () => null, write: (key: string, value: unknown) => void writes.push([key, value]) };
  return { install: () => installGeometryRecorder(label, win, store), handlers, writes };
}

const settle = () => vi.advanceTimersByTimeAsync(300);

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  localStorage.clear();
});

describe('window geometry recorder', () => {
  it.each([
    [{ width: 2048, height: 1600 }, 2, [['mainWindowSize', { width: 1024, height: 800 }]]],
    [{ width: 370, height: 800 }, 1, []],
  ])('main window at %j, scale %s', async (size, scale, writes) => {
    const r = recorderFor('main', size, scale);
    await r.install();
    r.handlers.resize?.();
    await vi.advanceTimersByTimeAsync(299);
    expect(r.writes).toEqual([]);
    await settle();
    expect(r.writes).toEqual(writes);
  });

  it.each([
    ['1_2:::marketView', { saveVerticalSizeOnOpen: true }, 'move', [['nonMainWindowVertical', { y: 40, height: 500 }]]],
    ['1_2:::marketView', { saveVerticalSizeOnOpen: false }, 'move', []],
    ['1_2:::marketCharts', { sortInWindowOnOpen: false }, 'move', []],
    ['1_2:::marketCharts', { sortInWindowOnOpen: false }, 'resize', [['marketChartsWindowSize', { width: 600, height: 500 }]]],
    ['1_2:::marketCharts', { sortInWindowOnOpen: false, saveVerticalSizeOnOpen: true }, 'move', []],
  ])('%s with %j after a %s', async (label, global, event, writes) => {
    localStorage.setItem('settings', JSON.stringify({ global }));
    const r = recorderFor(label, { width: 600, height: 500 });
    await r.install();
    r.handlers[event]?.();
    await settle();
    expect(r.writes).toEqual(writes);
  });
});
