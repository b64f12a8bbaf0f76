import { afterEach, describe, expect, it, vi } from 'vitest';
import type { NativeEvent } from '../../shell';

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.resetModules();
});

// A shell at scale 2 whose window reports its resizes only when the test says so.
async function shellWindow() {
  const listeners: ((e: NativeEvent) => void)[] = [];
  const asked: unknown[] = [];
  vi.stubGlobal('__KELVARIN__', {
    label: '1_5:::marketView',
    invoke: async (cmd: string, args?: { value?: unknown }) => {
      if (cmd === 'plugin:window|scale_factor') return 2;
      if (cmd === 'plugin:window|set_size') asked.push(args?.value);
      return null;
    },
    listen: (_event: string, handler: (e: NativeEvent) => void) => {
      listeners.push(handler);
      return () => undefined;
    },
  });
  const report = (source: string | null, width: number, height: number) =>
    listeners.forEach((handler) => handler({ event: 'shell://resize', payload: { width, height }, target: null, source }));
  return { ...(await import('./ownWindowSize')), report, asked };
}

const settled = async (promise: Promise<unknown>) => {
  let done = false;
  void promise.then(() => (done = true));
  await vi.advanceTimersByTimeAsync(0);
  return () => done;
};

describe('a resize of the own window', () => {
  it('answers once the window reports the asked size, and only the shell can report it', async () => {
    vi.useFakeTimers();
    const w = await shellWindow();
    const done = await settled(w.setOwnLogicalSize({ width: 600, height: 640 }));
    expect(w.asked).toEqual([{ type: 'Logical', width: 600, height: 640 }]);
    w.report(null, 1000, 1280);
    w.report('main', 1200, 1280);
    await vi.advanceTimersByTimeAsync(0);
    expect(done()).toBe(false);
    w.report(null, 1200, 1280);
    await vi.advanceTimersByTimeAsync(0);
    expect(done()).toBe(true);
  });

  it('stops waiting when the window never reports the asked size', async () => {
    vi.useFakeTimers();
    const w = await shellWindow();
    const done = await settled(w.setOwnLogicalSize({ width: 600, height: 20 }));
    w.report(null, 1200, 200);
    await vi.advanceTimersByTimeAsync(399);
    expect(done()).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(done()).toBe(true);
  });
});
