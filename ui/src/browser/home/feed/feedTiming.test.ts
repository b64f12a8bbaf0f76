import { describe, expect, it } from 'vitest';
import { dayWindowOf, IN_PLAY_LOOKBACK_MS, inPlayWindowStart } from './dayWindow';
import { createFeedSchedule, FEED_REFRESH_MS, feedScheduleKey, type Timers } from './feedSchedule';

/** A simulated clock: intervals fire only when the test moves time on. */
function simulatedTimers() {
  let now = 0;
  let next = 1;
  const intervals = new Map<number, { every: number; due: number; run: () => void }>();
  const timers: Timers = {
    setInterval(run, every) {
      const id = next++;
      intervals.set(id, { every, due: now + every, run });
      return id;
    },
    clearInterval(handle) {
      intervals.delete(handle as number);
    },
  };
  const advance = (ms: number) => {
    const end = now + ms;
    for (;;) {
      const due = [...intervals.values()].filter((entry) => entry.due <= end).sort((a, b) => a.due - b.due)[0];
      if (!due) break;
      now = due.due;
      due.due += due.every;
      due.run();
    }
    now = end;
  };
  return { timers, advance, active: () => intervals.size };
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => {
    resolve = done;
  });
  return { promise, resolve };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('the in-play window start', () => {
  const day = { from: '2026-12-16T00:00:00.000Z', to: '2026-12-16T23:59:59.999Z' };
  const at = (iso: string) => Date.parse(iso);
  it.each([
    ['now inside the day', at('2026-12-16T10:00:00.000Z'), new Date(Date.parse(day.from) - IN_PLAY_LOOKBACK_MS).toISOString()],
    ['now at the first instant', at(day.from), '2026-12-15T12:00:00.000Z'],
    ['now before the day (tomorrow chosen)', at('2026-12-15T10:00:00.000Z'), day.from],
    ['now after the day', at('2026-12-17T00:00:00.000Z'), day.from],
  ])('%s', (_, now, expected) => {
    expect(inPlayWindowStart(day.from, day.to, now)).toBe(expected);
  });
  it('keeps `from` when a bound does not parse', () => {
    expect(inPlayWindowStart('yesterday', day.to, at('2026-12-16T10:00:00.000Z'))).toBe('yesterday');
    expect(inPlayWindowStart(day.from, '', at('2026-12-16T10:00:00.000Z'))).toBe(day.from);
  });
  it('the day window runs from local midnight to the last millisecond', () => {
    const window = dayWindowOf(new Date(2026, 11, 16, 15, 30));
    expect(new Date(window.from)).toEqual(new Date(2026, 11, 16, 0, 0, 0, 0));
    expect(new Date(window.to)).toEqual(new Date(2026, 11, 16, 23, 59, 59, 999));
  });
});

describe('the schedule key', () => {
  const base = { loggedIn: true, sportIds: ['1', '2', '7'], from: 'a', to: 'b' };
  it.each([
    ['the same sports in another order', { sportIds: ['7', '1', '2'] }, false],
    ['another sport of the same count', { sportIds: ['1', '2', '4339'] }, true],
    ['one sport more', { sportIds: ['1', '2', '7', '4339'] }, true],
    ['another day', { from: 'c' }, true],
    ['logged out', { loggedIn: false }, true],
  ])('%s restarts: %s', (_, change, restarts) => {
    expect(feedScheduleKey({ ...base, ...change }) !== feedScheduleKey(base)).toBe(restarts);
  });
});

describe('the feed schedule', () => {
  it('refreshes at once and then every 60 s, and restarts only for a new key', async () => {
    const clock = simulatedTimers();
    let runs = 0;
    const schedule = createFeedSchedule({ run: async () => ++runs, publish: () => undefined, timers: clock.timers });
    schedule.restart('day-1');
    expect(runs).toBe(1);
    clock.advance(FEED_REFRESH_MS - 1);
    expect(runs).toBe(1);
    clock.advance(1);
    expect(runs).toBe(2);
    schedule.restart('day-1');
    clock.advance(FEED_REFRESH_MS * 2);
    expect(runs).toBe(4);
    schedule.restart('day-2');
    expect(runs).toBe(5);
    expect(clock.active()).toBe(1);
    schedule.stop();
    clock.advance(FEED_REFRESH_MS * 3);
    expect(runs).toBe(5);
    expect(clock.active()).toBe(0);
  });

  it.each([
    ['the later refresh ends first', [1, 0], ['second']],
    ['they end in order', [0, 1], ['first', 'second']],
  ])('overlapping refreshes of one day never publish an older one: %s', async (_, endOrder, published) => {
    const clock = simulatedTimers();
    const answers = [deferred<string>(), deferred<string>()];
    let started = 0;
    const seen: string[] = [];
    const schedule = createFeedSchedule({
      run: () => (answers[started++] as { promise: Promise<string> }).promise,
      publish: (value) => seen.push(value),
      timers: clock.timers,
    });
    schedule.restart('day-1');
    clock.advance(FEED_REFRESH_MS);
    expect(started).toBe(2);
    const names = ['first', 'second'];
    for (const index of endOrder) {
      answers[index]?.resolve(names[index] as string);
      await flush();
    }
    expect(seen).toEqual(published);
  });

  it('a refresh of the previous day that ends after the restart is dropped', async () => {
    const clock = simulatedTimers();
    const yesterday = deferred<string>();
    const today = deferred<string>();
    const answers = [yesterday, today];
    const seen: string[] = [];
    const settled: number[] = [];
    const schedule = createFeedSchedule({
      run: () => (answers.shift() as { promise: Promise<string> }).promise,
      publish: (value) => seen.push(value),
      settled: () => settled.push(1),
      timers: clock.timers,
    });
    schedule.restart('day-1');
    schedule.restart('day-2');
    today.resolve('day-2 lists');
    await flush();
    yesterday.resolve('day-1 lists');
    await flush();
    expect(seen).toEqual(['day-2 lists']);
    expect(settled).toHaveLength(2);
  });
});
