import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installHeapMonitor, type HeapSample } from './heapMonitor';

const MB = 1048576;

describe('installHeapMonitor', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function monitor() {
    let usedMB = 0;
    let clock = 0;
    const log = vi.fn();
    const read = (): HeapSample | undefined =>
      usedMB === 0 ? undefined : { usedBytes: usedMB * MB, totalBytes: 1024 * MB, limitBytes: 4096 * MB };
    const stop = installHeapMonitor({ label: 'main', log, read, now: () => clock, intervalMs: 1000 });
    const sampleAt = (mb: number) => {
      usedMB = mb;
      clock += 1000;
      vi.advanceTimersByTime(1000);
    };
    return { log, sampleAt, stop };
  }

  it('logs each new step once and again only after shrinking two steps', () => {
    const { log, sampleAt } = monitor();
    const steps = [100, 256, 512, 600, 300, 200, 256];
    for (const mb of steps) sampleAt(mb);
    expect(log.mock.calls.map(([, detail]) => /usedMB=(\d+)/.exec(detail)?.[1])).toEqual(['256', '512', '256']);
    expect(log.mock.calls[0]?.[0]).toBe('heap-high');
    expect(log.mock.calls[0]?.[1]).toMatch(/^win=main usedMB=256 totalMB=1024 limitMB=4096 perMin=9360 dom=\d+$/);
  });

  it('skips ticks without figures and stops when asked', () => {
    const { log, sampleAt, stop } = monitor();
    sampleAt(0);
    stop();
    sampleAt(900);
    expect(log).not.toHaveBeenCalled();
  });
});
