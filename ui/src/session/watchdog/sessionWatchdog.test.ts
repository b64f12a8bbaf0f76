import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { KeepAliveResult } from '../keepAliveScheduler';
import { createSessionWatchdog, type WatchdogDeps } from './sessionWatchdog';

const MINUTE = 60000;

function harness(verify: () => Promise<KeepAliveResult> = async () => ({ status: 'alive', at: 0 })) {
  let now = 0;
  let expiredOpen = false;
  let anyOpen = false;
  const logs: string[] = [];
  const opened: string[] = [];
  const restartStream = vi.fn(async () => 'ok');
  const emitDead = vi.fn(async () => undefined);
  const deps: WatchdogDeps = {
    now: () => now,
    log: (event, detail) => logs.push(`${event} ${detail}`),
    verify,
    restartStream,
    emitDead,
    hasAccountService: () => true,
    setTimer: (run, ms) => setTimeout(run, ms),
    clearTimer: (handle) => clearTimeout(handle as number),
    modals: {
      anyOpen: () => anyOpen || expiredOpen,
      expiredOpen: () => expiredOpen,
      openExpired: () => {
        expiredOpen = true;
        opened.push('expired');
      },
      closeExpired: () => (expiredOpen = false),
      openBlocked: () => opened.push('blocked'),
      openCapped: (count) => opened.push(`capped ${count}`),
    },
    warn: () => undefined,
  };
  const dog = createSessionWatchdog(deps);
  return {
    dog, logs, opened, restartStream, emitDead,
    at: (ms: number) => (now = ms),
    renewed: () => (expiredOpen = false),
    otherModal: (open: boolean) => (anyOpen = open),
  };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the session watchdog', () => {
  it('restarts the stream three times within ten minutes, then declares the session dead', async () => {
    const h = harness();
    for (const minute of [0, 2, 4]) {
      h.at(minute * MINUTE);
      await h.dog.onStreamLogout();
    }
    expect(h.restartStream).toHaveBeenCalledTimes(3);
    h.at(6 * MINUTE);
    await h.dog.onStreamLogout();
    expect(h.restartStream).toHaveBeenCalledTimes(3);
    expect(h.emitDead).toHaveBeenCalledTimes(1);
    expect(h.opened).toEqual(['expired']);
    expect(h.logs).toContain('session-restart-budget-exhausted window=600000ms');
    expect(h.logs.filter((l) => l.startsWith('session-restart '))).toEqual([
      'session-restart attempt=1 verdict=alive', 'session-restart attempt=2 verdict=alive', 'session-restart attempt=3 verdict=alive',
    ]);
  });

  it('forgets restarts older than ten minutes', async () => {
    const h = harness();
    for (const minute of [0, 1, 2]) {
      h.at(minute * MINUTE);
      await h.dog.onStreamLogout();
    }
    h.at(10 * MINUTE + 1);
    await h.dog.onStreamLogout();
    expect(h.restartStream).toHaveBeenCalledTimes(4);
    expect(h.emitDead).not.toHaveBeenCalled();
  });

  it('empties the history on a keep-alive success, so the fourth logout restarts again', async () => {
    const h = harness();
    for (let i = 0; i < 3; i += 1) await h.dog.onStreamLogout();
    h.dog.onSessionAlive();
    await h.dog.onStreamLogout();
    expect(h.restartStream).toHaveBeenCalledTimes(4);
  });

  it('ignores logouts while dead and the modal is open; after a renewal it restarts again', async () => {
    const h = harness();
    for (let i = 0; i < 4; i += 1) await h.dog.onStreamLogout();
    await h.dog.onStreamLogout();
    expect(h.logs.filter((l) => l.startsWith('session-verify trigger')).length).toBe(4);
    h.renewed();
    h.at(11 * MINUTE);
    await h.dog.onStreamLogout();
    expect(h.restartStream).toHaveBeenCalledTimes(4);
  });

  it.each([
    ['a failed keep-alive', async () => ({ status: 'failed', error: 'x', at: 0 }) as KeepAliveResult, 'session-verify-inconclusive status=failed'],
    ['a probe that throws', async () => Promise.reject(new Error('boom')), 'session-verify-threw boom'],
  ])('restarts after %s too, with the verdict inconclusive', async (_name, verify, line) => {
    const h = harness(verify as () => Promise<KeepAliveResult>);
    await h.dog.onStreamLogout();
    expect(h.logs).toEqual(expect.arrayContaining([line, 'session-verify-result verdict=inconclusive trigger=stream']));
    expect(h.restartStream).toHaveBeenCalledTimes(1);
  });

  it('gives up waiting for the probe after 35 s', async () => {
    const h = harness(() => new Promise(() => undefined));
    const done = h.dog.onStreamLogout();
    await vi.advanceTimersByTimeAsync(35000);
    await done;
    expect(h.logs).toContain('session-verify-timeout afterMs=35000');
    expect(h.restartStream).toHaveBeenCalledTimes(1);
  });

  it('does not count a restart that failed', async () => {
    const h = harness();
    h.restartStream.mockRejectedValue(new Error('no prior subscription to restart'));
    for (let i = 0; i < 4; i += 1) await h.dog.onStreamLogout();
    expect(h.emitDead).not.toHaveBeenCalled();
    expect(h.logs).toContain('session-restart-failed no prior subscription to restart');
  });

  it('drops a logout that arrives during a verification', async () => {
    let release: (value: KeepAliveResult) => void = () => undefined;
    const h = harness(() => new Promise((resolve) => (release = resolve)));
    const first = h.dog.onStreamLogout();
    await h.dog.onStreamLogout();
    release({ status: 'alive', at: 0 });
    await first;
    expect(h.restartStream).toHaveBeenCalledTimes(1);
  });

  it('handles once, after the restart, a logout that arrives while the restart is in flight', async () => {
    let restarted: (value: string) => void = () => undefined;
    const h = harness(async (): Promise<KeepAliveResult> => ({ status: 'throttled', waitMs: 0 }));
    h.restartStream.mockImplementationOnce(() => new Promise((resolve) => (restarted = resolve)));
    const first = h.dog.onStreamLogout();
    await vi.waitFor(() => expect(h.restartStream).toHaveBeenCalledTimes(1));
    await h.dog.onStreamLogout();
    await h.dog.onStreamLogout();
    restarted('ok');
    await first;
    expect(h.restartStream).toHaveBeenCalledTimes(2);
    expect(h.logs.filter((line) => line.startsWith('session-restart '))).toEqual([
      'session-restart attempt=1 verdict=inconclusive', 'session-restart attempt=2 verdict=inconclusive',
    ]);
  });

  it('shows the blocked notice once until the stream connects, and never over another modal', () => {
    const h = harness();
    h.otherModal(true);
    h.dog.onRetryLater();
    expect(h.opened).toEqual([]);
    h.otherModal(false);
    h.dog.onRetryLater();
    h.dog.onRetryLater();
    expect(h.opened).toEqual(['blocked']);
    h.dog.onConnected();
    h.dog.onRetryLater();
    expect(h.opened).toEqual(['blocked', 'blocked']);
  });

  it('shows the markets-capped notice once until an empty list clears it', () => {
    const h = harness();
    h.dog.onMarketsCapped(['1.1', '1.2', '1.3']);
    h.dog.onMarketsCapped(['1.4']);
    expect(h.opened).toEqual(['capped 3']);
    h.dog.onMarketsCapped([]);
    h.dog.onMarketsCapped(['1.5']);
    expect(h.opened).toEqual(['capped 3', 'capped 1']);
  });
});
