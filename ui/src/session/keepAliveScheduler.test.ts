import { describe, expect, it } from 'vitest';
import { createKeepAliveScheduler, throttleFor, type KeepAliveRun } from './keepAliveScheduler';
import { manualClock, settle } from './testing/manualClock';

const SECOND = 1000;
const MINUTE = 60 * SECOND;

type ClaimReply = boolean | 'silent' | 'reject' | 'other';

function harness({ claim = true as ClaimReply | ClaimReply[] } = {}) {
  const clock = manualClock();
  const calls: { cmd: string; args?: Record<string, unknown> }[] = [];
  const logs: string[] = [];
  const claims = Array.isArray(claim) ? [...claim] : null;
  const invoke = (cmd: string, args?: Record<string, unknown>) => {
    calls.push({ cmd, args });
    if (cmd !== 'keepalive_claim') return Promise.resolve(null);
    const reply = claims ? (claims.shift() ?? true) : (claim as ClaimReply);
    if (reply === 'silent') return new Promise(() => undefined);
    if (reply === 'reject') return Promise.reject(new Error('no bridge'));
    return Promise.resolve(reply === 'other' ? 'yes' : reply);
  };
  const scheduler = createKeepAliveScheduler({
    now: clock.now,
    invoke,
    log: (event, detail) => logs.push(`${event} ${detail}`),
    setTimer: clock.setTimer,
    clearTimer: clock.clearTimer,
  });
  let outcomes: ('ok' | 'fail' | 'hang')[] = [];
  const signals: AbortSignal[] = [];
  const run: KeepAliveRun = ({ signal }) => {
    signals.push(signal);
    const next = outcomes.shift() ?? 'ok';
    if (next === 'hang') return new Promise(() => undefined);
    return next === 'ok' ? Promise.resolve({ status: 'SUCCESS' }) : Promise.reject(new Error('NO_SESSION'));
  };
  scheduler.configure({ run, tag: () => 'ssoidLen=5 vcid=v1', intervalMs: 5 * MINUTE });
  const claimsSent = () => calls.filter((c) => c.cmd === 'keepalive_claim').map((c) => c.args?.gapMs);
  return {
    clock, scheduler, calls, logs, signals, claimsSent,
    will: (...next: ('ok' | 'fail' | 'hang')[]) => (outcomes = next),
    runs: () => signals.length,
  };
}

describe('the throttle', () => {
  it.each([
    [5 * MINUTE, 270_000],
    [10 * MINUTE, 540_000],
    [100_000, 90_000],
    [66_667, 60_000],
    [MINUTE, 60_000],
    [0.5 * MINUTE, 60_000],
  ])('an interval of %i ms throttles to %i ms', (interval, throttle) => {
    expect(throttleFor(interval)).toBe(throttle);
    const { scheduler } = harness();
    scheduler.configure({ intervalMs: interval });
    expect(scheduler.throttleMs()).toBe(throttle);
  });
});

describe('keep-alive requests', () => {
  it('a second request while one runs joins it', async () => {
    const h = harness();
    const first = h.scheduler.request();
    const second = h.scheduler.request({ reason: 'boot' });
    const [a, b] = await Promise.all([first, second]);
    expect(a).toEqual({ status: 'alive', at: h.clock.now() });
    expect(b).toEqual({ ...a, coalesced: true });
    expect(h.runs()).toBe(1);
  });

  it.each([
    ['after a success answers the cached success', 'ok', { status: 'alive', at: 1_700_000_000_000, fromCache: true }],
    ['after a failure answers throttled', 'fail', { status: 'throttled', waitMs: 230_000 }],
  ] as const)('40 s %s', async (_, outcome, want) => {
    const h = harness();
    h.will(outcome);
    await h.scheduler.request();
    await h.clock.advance(40 * SECOND);
    expect(await h.scheduler.request()).toEqual(want);
    expect(h.runs()).toBe(1);
  });

  it('the first request of the page runs without a claim', async () => {
    const h = harness();
    expect((await h.scheduler.request()).status).toBe('alive');
    expect(h.claimsSent()).toEqual([]);
  });

  it('after 20 minutes of silence it claims first; a refusal throttles and the next request claims again', async () => {
    const h = harness({ claim: [false, true] });
    await h.scheduler.request();
    await h.clock.advance(20 * MINUTE);
    expect(await h.scheduler.request()).toEqual({ status: 'throttled', waitMs: 270_000 });
    expect(h.claimsSent()).toEqual([270_000]);
    expect(h.runs()).toBe(1);
    expect(h.logs).toContain('keepalive-native-throttled reason=interval ssoidLen=5 vcid=v1');

    await h.clock.advance(270 * SECOND);
    expect((await h.scheduler.request()).status).toBe('alive');
    expect(h.claimsSent()).toEqual([270_000, 270_000]);
    expect(h.runs()).toBe(2);
  });

  it('silence is long beyond twice the throttle, or beyond 15 minutes when that is shorter', async () => {
    const h = harness();
    h.scheduler.configure({ intervalMs: 20 * MINUTE });
    await h.scheduler.request();
    await h.clock.advance(18 * MINUTE);
    await h.scheduler.request();
    expect(h.claimsSent()).toEqual([1_080_000]);

    const short = harness();
    await short.scheduler.request();
    await short.clock.advance(540 * SECOND);
    await short.scheduler.request();
    expect(short.claimsSent()).toEqual([]);
  });

  it.each(['silent', 'reject', 'other'] as const)(
    'a claim answered %s lets the call run, and the following request claims again',
    async (reply) => {
      const h = harness({ claim: reply });
      await h.scheduler.request();
      await h.clock.advance(20 * MINUTE);
      const pending = h.scheduler.request();
      await h.clock.advance(2 * SECOND);
      expect((await pending).status).toBe('alive');
      await h.clock.advance(5 * MINUTE);
      const next = h.scheduler.request();
      await h.clock.advance(2 * SECOND);
      await next;
      expect(h.claimsSent()).toEqual([270_000, 270_000]);
      expect(h.runs()).toBe(3);
    },
  );

  it('a claim answered true is certain: the request after it runs without claiming', async () => {
    const h = harness({ claim: true });
    await h.scheduler.request();
    await h.clock.advance(20 * MINUTE);
    await h.scheduler.request();
    await h.clock.advance(5 * MINUTE);
    await h.scheduler.request();
    expect(h.claimsSent()).toEqual([270_000]);
    expect(h.runs()).toBe(3);
  });

  it('a call that takes 30 s is aborted and fails with a time-out', async () => {
    const h = harness();
    h.will('hang');
    const pending = h.scheduler.request();
    await h.clock.advance(29_999);
    expect(h.signals[0]!.aborted).toBe(false);
    await h.clock.advance(1);
    expect(await pending).toEqual({ status: 'failed', error: 'keepAlive timeout', at: h.clock.now() });
    expect(h.signals[0]!.aborted).toBe(true);
    expect(h.logs.at(-1)).toBe('keepalive-fail reason=interval ssoidLen=5 vcid=v1 err=keepAlive timeout');
  });

  it('a failure drops the cached success and logs at most 80 characters of the error', async () => {
    const h = harness();
    await h.scheduler.request();
    await h.clock.advance(5 * MINUTE);
    h.scheduler.configure({ run: () => Promise.reject(new Error('x'.repeat(200))) });
    const failed = await h.scheduler.request();
    expect(failed).toMatchObject({ status: 'failed', error: 'x'.repeat(200) });
    expect(h.logs.at(-1)).toBe(`keepalive-fail reason=interval ssoidLen=5 vcid=v1 err=${'x'.repeat(80)}`);
    await h.clock.advance(SECOND);
    expect(await h.scheduler.request()).toEqual({ status: 'throttled', waitMs: 269_000 });
  });

  it('a wall clock that went back moves the last attempt and the cached success to now', async () => {
    const h = harness();
    await h.scheduler.request();
    h.clock.jumpTo(h.clock.now() - 10 * MINUTE);
    expect(await h.scheduler.request()).toEqual({ status: 'alive', at: h.clock.now(), fromCache: true });
    expect(h.logs.at(-1)).toBe('keepalive-clock-jump reason=interval ssoidLen=5 vcid=v1');
  });

  it('without a configured run it uses the fallback, then the last run used, and fails only with none', async () => {
    const clock = manualClock();
    const scheduler = createKeepAliveScheduler({
      now: clock.now, invoke: async () => null, log: () => undefined, setTimer: clock.setTimer, clearTimer: clock.clearTimer,
    });
    expect(await scheduler.request()).toEqual({ status: 'failed', error: 'keepAlive not configured', at: clock.now() });
    let runs = 0;
    const fallbackRun: KeepAliveRun = async () => void (runs += 1);
    await scheduler.request({ fallbackRun });
    await clock.advance(5 * MINUTE);
    await scheduler.request();
    expect(runs).toBe(2);
    expect(scheduler.hasEverSucceeded()).toBe(true);
  });
});

describe('reset', () => {
  it('makes the call in flight answer superseded without touching the cache', async () => {
    const h = harness();
    h.will('hang');
    const pending = h.scheduler.request();
    await settle();
    expect(h.scheduler.reset('token-2')).toBe(true);
    expect(await pending).toEqual({ status: 'superseded', error: 'keepAlive superseded' });
    expect(h.signals[0]!.aborted).toBe(true);
    expect(h.scheduler.hasEverSucceeded()).toBe(false);
    expect(h.logs).toEqual(['keepalive-reset applied=1', 'keepalive-superseded reason=interval ssoidLen=5 vcid=v1']);
  });

  it('with the same token again does nothing and says so', () => {
    const h = harness();
    expect(h.scheduler.reset('t')).toBe(true);
    expect(h.scheduler.reset('t')).toBe(false);
    expect(h.logs).toEqual(['keepalive-reset applied=1', 'keepalive-reset applied=0']);
  });

  it('forgets the cached success and the boot probe; without a token it disarms the native side', async () => {
    const h = harness();
    expect(h.scheduler.shouldBootProbe('t')).toBe(true);
    expect(h.scheduler.shouldBootProbe('t')).toBe(false);
    await h.scheduler.request();
    h.scheduler.reset('t');
    expect(h.scheduler.shouldBootProbe('t')).toBe(true);
    expect((await h.scheduler.request()).status).toBe('throttled');
    h.scheduler.reset(null);
    await settle();
    expect(h.calls.map((c) => c.cmd)).toEqual(['keepalive_disarm']);
  });
});

describe('the native side', () => {
  it('is armed with the URL and the headers as pairs, never without a URL, and its errors are ignored', async () => {
    const sent: unknown[] = [];
    const clock = manualClock();
    const scheduler = createKeepAliveScheduler({
      now: clock.now,
      invoke: async (cmd, args) => {
        sent.push([cmd, args]);
        throw new Error('no bridge');
      },
      log: () => undefined,
      setTimer: clock.setTimer,
      clearTimer: clock.clearTimer,
    });
    await scheduler.armNativeKeepAlive('', { A: '1' });
    await scheduler.armNativeKeepAlive('https://sso.example/api/keepAlive', { 'X-Application': 'k', 'X-Authentication': 't' });
    await scheduler.disarmNativeKeepAlive();
    expect(sent).toEqual([
      ['keepalive_arm', { url: 'https://sso.example/api/keepAlive', headers: [['X-Application', 'k'], ['X-Authentication', 't']] }],
      ['keepalive_disarm', undefined],
    ]);
  });

  it.each([
    [true, { allowed: true, uncertain: false }],
    [false, { allowed: false, uncertain: false }],
    ['other', { allowed: true, uncertain: true }],
    ['reject', { allowed: true, uncertain: true }],
    ['silent', { allowed: true, uncertain: true }],
  ] as const)('a claim answered %s means %o', async (reply, want) => {
    const h = harness({ claim: reply });
    const answer = h.scheduler.claimKeepAlive(270_000);
    await h.clock.advance(2 * SECOND);
    expect(await answer).toEqual(want);
  });
});
