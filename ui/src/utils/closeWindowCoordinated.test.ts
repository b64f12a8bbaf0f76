import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CloseDeadlineError, createWindowCloser, type ClosableWindow } from './closeWindowCoordinated';

type Call = { at: number; what: string };

describe('closeWindowCoordinated', () => {
  let calls: Call[];
  let start: number;
  const log = (what: string) => calls.push({ at: Date.now() - start, what });
  const invoke = vi.fn(async (cmd: string, args?: Record<string, unknown>) => {
    log(`${cmd} ${String(args?.label)}`);
    return null;
  });
  const closer = () => createWindowCloser(invoke);

  function window(label: string, close: () => Promise<unknown> = async () => undefined): ClosableWindow {
    return {
      label,
      close: () => {
        log(`close ${label}`);
        return close();
      },
    };
  }
  const never = () => new Promise<never>(() => undefined);

  beforeEach(() => {
    vi.useFakeTimers();
    calls = [];
    start = Date.now();
    invoke.mockClear();
  });
  afterEach(() => vi.useRealTimers());

  it('announces, drains, closes and withdraws the mark 1520 ms later', async () => {
    const close = closer();
    const beforeClose = vi.fn(() => log('beforeClose'));
    const done = close(window('a'), { beforeClose });
    await vi.advanceTimersByTimeAsync(5000);
    await expect(done).resolves.toBeUndefined();
    expect(calls).toEqual([
      { at: 0, what: 'notify_window_closing a' },
      { at: 120, what: 'beforeClose' },
      { at: 120, what: 'close a' },
      { at: 1640, what: 'notify_window_closed a' },
    ]);
  });

  it('runs the closes of one page one after another', async () => {
    const close = closer();
    void close(window('a', () => new Promise((resolve) => setTimeout(resolve, 300))));
    void close(window('b'), { drainMs: 0 });
    await vi.advanceTimersByTimeAsync(5000);
    expect(calls.filter((c) => !c.what.startsWith('notify_window_closed'))).toEqual([
      { at: 0, what: 'notify_window_closing a' },
      { at: 120, what: 'close a' },
      { at: 420, what: 'notify_window_closing b' },
      { at: 420, what: 'close b' },
    ]);
  });

  it('shares a pending request and ignores one made while the close call runs', async () => {
    const close = closer();
    const first = close(window('a', () => new Promise((resolve) => setTimeout(resolve, 500))));
    expect(close(window('a'))).toBe(first);
    await vi.advanceTimersByTimeAsync(200);
    const during = vi.fn();
    void close(window('a')).then(during);
    await vi.advanceTimersByTimeAsync(0);
    expect(during).toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(5000);
    expect(calls.filter((c) => c.what === 'close a')).toHaveLength(1);
  });

  it('fails a close call that never settles and moves on', async () => {
    const close = closer();
    const stuck = close(window('a', never));
    const failure = stuck.catch((error: unknown) => ({ error, at: Date.now() - start }));
    void close(window('b'));
    await vi.advanceTimersByTimeAsync(3000);
    const { error, at } = (await failure) as { error: CloseDeadlineError; at: number };
    expect(error).toBeInstanceOf(CloseDeadlineError);
    expect(error).toMatchObject({ name: 'CloseDeadlineError', message: 'window close did not settle within 1000ms', closeTimedOut: true });
    expect(at).toBeLessThanOrEqual(1520);
    expect(calls.find((c) => c.what === 'notify_window_closing b')?.at).toBeLessThanOrEqual(2500);
  });

  it('destroys on request with its own deadline text', async () => {
    const close = closer();
    const destroyed = close({ label: 'a', close: never, destroy: never }, { useDestroy: true, drainMs: 0 });
    const outcome = destroyed.catch((error: Error) => error.message);
    await vi.advanceTimersByTimeAsync(2000);
    expect(await outcome).toBe('window destroy did not settle within 1000ms');
  });

  it('holds the queue at most 2500 ms and then lets a new request for the label start afresh', async () => {
    const close = closer();
    const slow = close(window('a'), { drainMs: 10000 });
    void close(window('b'), { drainMs: 0 });
    await vi.advanceTimersByTimeAsync(2500);
    expect(calls.find((c) => c.what === 'notify_window_closing b')?.at).toBe(2500);
    expect(close(window('a'), { drainMs: 0 })).not.toBe(slow);
  });

  it('withdraws the mark only for the latest close of a label', async () => {
    const close = closer();
    void close(window('a'), { drainMs: 0 });
    await vi.advanceTimersByTimeAsync(1000);
    void close(window('a'), { drainMs: 0 });
    await vi.advanceTimersByTimeAsync(5000);
    expect(calls.filter((c) => c.what === 'notify_window_closed a')).toEqual([{ at: 2520, what: 'notify_window_closed a' }]);
  });

  it('resolves at once without a window, and a stuck notice delays the close by 400 ms only', async () => {
    await expect(closer()(null)).resolves.toBeUndefined();
    invoke.mockImplementationOnce(never);
    const close = closer();
    void close(window('a'), { drainMs: 0 });
    await vi.advanceTimersByTimeAsync(1000);
    expect(calls.find((c) => c.what === 'close a')?.at).toBe(400);
  });
});
