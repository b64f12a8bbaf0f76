// Bet-delay countdowns by key (market, selection and price): whole seconds left, one timer a key.

type Listener = () => void;

export interface CountdownTimers {
  readonly every: (run: () => void, ms: number) => unknown;
  readonly cancel: (id: unknown) => void;
}

export interface CountdownStore {
  startCountdown(key: string, seconds: number): void;
  stopCountdown(key: string): void;
  subscribeKey(key: string, listener: Listener): () => void;
  getSnapshotForKey(key: string): number | undefined;
  subscribeAny(listener: Listener): () => void;
  getActiveSnapshot(): Readonly<Record<string, number>>;
  /** Stops every timer. */
  dispose(): void;
}

const defaultTimers: CountdownTimers = {
  every: (run, ms) => setInterval(run, ms),
  cancel: (id) => clearInterval(id as ReturnType<typeof setInterval>),
};

export function createCountdownStore(timers: CountdownTimers = defaultTimers): CountdownStore {
  const values = new Map<string, number>();
  const intervals = new Map<string, unknown>();
  const starts = new Map<string, number>();
  const keyListeners = new Map<string, Set<Listener>>();
  const anyListeners = new Set<Listener>();
  let active: Readonly<Record<string, number>> = Object.freeze({});

  const notify = (key: string) => {
    active = Object.freeze(Object.fromEntries(values));
    for (const listener of [...(keyListeners.get(key) ?? [])]) listener();
    for (const listener of [...anyListeners]) listener();
  };
  const halt = (key: string) => {
    const interval = intervals.get(key);
    if (interval !== undefined) timers.cancel(interval);
    intervals.delete(key);
  };
  const finish = (key: string) => {
    halt(key);
    starts.delete(key);
    if (values.delete(key)) notify(key);
  };

  return {
    startCountdown(key, seconds) {
      halt(key);
      starts.set(key, (starts.get(key) ?? 0) + 1);
      values.set(key, Math.max(0, Math.floor(seconds)));
      notify(key);
      intervals.set(
        key,
        timers.every(() => {
          const left = values.get(key);
          if (left === undefined) return halt(key);
          if (left > 0) {
            values.set(key, left - 1);
            notify(key);
          } else {
            finish(key);
          }
        }, 1000),
      );
    },
    stopCountdown(key) {
      const count = (starts.get(key) ?? 0) - 1;
      if (count > 0) {
        starts.set(key, count);
        return;
      }
      finish(key);
    },
    subscribeKey(key, listener) {
      const set = keyListeners.get(key) ?? new Set<Listener>();
      set.add(listener);
      keyListeners.set(key, set);
      return () => {
        set.delete(listener);
        if (set.size === 0) keyListeners.delete(key);
      };
    },
    getSnapshotForKey: (key) => values.get(key),
    subscribeAny(listener) {
      anyListeners.add(listener);
      return () => anyListeners.delete(listener);
    },
    getActiveSnapshot: () => active,
    dispose() {
      for (const key of [...intervals.keys()]) halt(key);
    },
  };
}
