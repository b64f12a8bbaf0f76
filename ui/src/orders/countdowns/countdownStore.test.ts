import { expect, it } from 'vitest';
import { createCountdownStore } from './countdownStore';

function ticking() {
  const intervals = new Map<number, () => void>();
  let seq = 0;
  return {
    timers: {
      every: (run: () => void) => {
        intervals.set((seq += 1), run);
        return seq;
      },
      cancel: (id: unknown) => void intervals.delete(id as number),
    },
    tick: () => [...intervals.values()].forEach((run) => run()),
    running: () => intervals.size,
  };
}

const KEY = '1.5@@11@@3';

it('a countdown started at 3 shows 3, 2, 1, 0 and is gone a second later', () => {
  const clock = ticking();
  const store = createCountdownStore(clock.timers);
  const seen: (number | undefined)[] = [];
  store.subscribeKey(KEY, () => seen.push(store.getSnapshotForKey(KEY)));
  store.startCountdown(KEY, 3);
  for (let i = 0; i < 4; i += 1) clock.tick();
  expect(seen).toEqual([3, 2, 1, 0, undefined]);
  expect(store.getActiveSnapshot()).toEqual({});
  expect(clock.running()).toBe(0);
});

it.each([
  ['one stop of two starts keeps it running', 1, 2],
  ['the second stop ends it', 2, undefined],
])('%s', (_, stops, left) => {
  const clock = ticking();
  const store = createCountdownStore(clock.timers);
  store.startCountdown(KEY, 5);
  store.startCountdown(KEY, 5);
  clock.tick();
  clock.tick();
  clock.tick();
  for (let i = 0; i < stops; i += 1) store.stopCountdown(KEY);
  expect(store.getSnapshotForKey(KEY)).toBe(left);
  expect(clock.running()).toBe(left === undefined ? 0 : 1);
});

it('any-key listeners hear every key; the active snapshot maps keys to seconds', () => {
  const clock = ticking();
  const store = createCountdownStore(clock.timers);
  let heard = 0;
  store.subscribeAny(() => (heard += 1));
  store.startCountdown('a', 2);
  store.startCountdown('b', 4);
  expect(store.getActiveSnapshot()).toEqual({ a: 2, b: 4 });
  expect(heard).toBe(2);
  store.dispose();
  expect(clock.running()).toBe(0);
});
