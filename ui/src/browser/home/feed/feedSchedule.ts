export const FEED_REFRESH_MS = 60_000;

export interface Timers {
  setInterval(run: () => void, everyMs: number): unknown;
  clearInterval(handle: unknown): void;
}

export interface FeedScheduleInputs {
  readonly loggedIn: boolean;
  readonly sportIds: readonly string[];
  readonly from: string;
  readonly to: string;
}

/** What restarts the schedule: the login, the set of favourite sports (not only their count) and the day window. */
export function feedScheduleKey({ loggedIn, sportIds, from, to }: FeedScheduleInputs): string {
  return JSON.stringify([loggedIn, [...new Set(sportIds)].sort(), from, to]);
}

export interface FeedSchedule {
  /** Starts over for new inputs: one refresh now, then one a minute; the same key changes nothing. */
  restart(key: string): void;
  /** One refresh now, on the current schedule. */
  runNow(): Promise<void>;
  stop(): void;
}

/**
 * Refreshes on a fixed period. Refreshes may overlap; a refresh is published only when no refresh
 * started after it has been published already, and never after the schedule moved on to other
 * inputs, so an older day never replaces a newer one.
 */
export function createFeedSchedule<R>({
  run,
  publish,
  settled = () => undefined,
  timers,
  everyMs = FEED_REFRESH_MS,
}: {
  run: () => Promise<R>;
  publish: (result: R) => void;
  /** Called once a refresh ends, whatever its outcome. */
  settled?: () => void;
  timers: Timers;
  everyMs?: number;
}): FeedSchedule {
  let key: string | null = null;
  let epoch = 0;
  let started = 0;
  let published = 0;
  let interval: unknown = null;

  async function refresh(): Promise<void> {
    const generation = ++started;
    const own = epoch;
    try {
      const result = await run();
      if (own !== epoch || generation <= published) return;
      published = generation;
      publish(result);
    } catch (error) {
      console.error('home feed refresh failed', error);
    } finally {
      settled();
    }
  }

  function stop(): void {
    if (interval !== null) timers.clearInterval(interval);
    interval = null;
    key = null;
    epoch += 1;
  }

  return {
    restart(next) {
      if (next === key) return;
      stop();
      key = next;
      void refresh();
      interval = timers.setInterval(() => void refresh(), everyMs);
    },
    runNow: () => (key === null ? Promise.resolve() : refresh()),
    stop,
  };
}
