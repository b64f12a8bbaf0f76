// How far this computer's clock is from the exchange's, estimated from the lowest of recent
// differences (the lowest carries the least network delay), over two rolling half windows.

export type SkewTier = 'behind' | 'ok' | 'ahead';

export interface SkewEstimate {
  /** Negative: the local clock is behind. */
  readonly offsetMs: number;
  readonly samples: number;
  readonly spanMs: number;
  readonly ageMs: number;
  readonly tier: SkewTier;
}

export interface ClockSkewTracker {
  sample(differenceMs: number, options?: { floorMs?: number; now?: number }): void;
  estimate(options?: { now?: number }): SkewEstimate | null;
  reset(): void;
}

export interface TrackerSettings {
  readonly halfWindowMs: number;
  readonly minSamples: number;
  readonly minSpanMs: number;
}

const YEAR_MS = 365 * 24 * 3600 * 1000;
const DEFAULT_FLOOR_MS = 100;

export const tierOf = (offsetMs: number): SkewTier => (offsetMs <= -1000 ? 'behind' : offsetMs >= 10_000 ? 'ahead' : 'ok');

export function createClockSkewTracker(
  { halfWindowMs, minSamples, minSpanMs }: TrackerSettings = { halfWindowMs: 150_000, minSamples: 3, minSpanMs: 5000 },
  clock: () => number = Date.now,
): ClockSkewTracker {
  let current = Number.POSITIVE_INFINITY;
  let previous = Number.POSITIVE_INFINITY;
  let halfStart = 0;
  let first: number | null = null;
  let last: number | null = null;
  let count = 0;

  const reset = () => {
    current = previous = Number.POSITIVE_INFINITY;
    halfStart = 0;
    first = last = null;
    count = 0;
  };

  return {
    sample(differenceMs, { floorMs = DEFAULT_FLOOR_MS, now = clock() } = {}) {
      if (!Number.isFinite(differenceMs) || Math.abs(differenceMs) > YEAR_MS) return;
      if (last !== null && now < last) reset();
      const value = differenceMs - floorMs;
      if (first === null) {
        halfStart = now;
        first = now;
      } else if (now - halfStart > halfWindowMs) {
        previous = current;
        current = Number.POSITIVE_INFINITY;
        halfStart = now;
      }
      current = Math.min(value, current);
      count += 1;
      last = now;
    },
    estimate({ now = clock() } = {}) {
      if (first === null || last === null || count < minSamples || last - first < minSpanMs) return null;
      const offsetMs = Math.round(Math.min(current, previous));
      if (!Number.isFinite(offsetMs)) return null;
      return { offsetMs, samples: count, spanMs: last - first, ageMs: Math.max(0, now - last), tier: tierOf(offsetMs) };
    },
    reset,
  };
}

type HeaderSource = { get(name: string): string | null } | Readonly<Record<string, string | undefined>> | null | undefined;

function dateHeader(headers: HeaderSource): string | null {
  if (!headers) return null;
  if (typeof (headers as { get?: unknown }).get === 'function') return (headers as { get(name: string): string | null }).get('date');
  const record = headers as Readonly<Record<string, string | undefined>>;
  const key = Object.keys(record).find((name) => name.toLowerCase() === 'date');
  return key === undefined ? null : (record[key] ?? null);
}

/** Samples now minus the answer's Date header; false when there is no readable one. */
export function sampleServerDate(tracker: ClockSkewTracker, headers: HeaderSource, now: number = Date.now()): boolean {
  const text = dateHeader(headers);
  const server = text ? Date.parse(text) : Number.NaN;
  if (!Number.isFinite(server)) return false;
  tracker.sample(now - server, { now });
  return true;
}

/** "1.5 h", "12 h", "3 min", "45 s". */
export function formatSkewAmount(offsetMs: number): string {
  const magnitude = Math.abs(offsetMs);
  if (magnitude >= 3_600_000) {
    const hours = magnitude / 3_600_000;
    return `${hours < 10 ? hours.toFixed(1) : Math.round(hours)} h`;
  }
  if (magnitude >= 60_000) return `${Math.round(magnitude / 60_000)} min`;
  return `${Math.round(magnitude / 1000)} s`;
}

export const SKEW_WARN_MS = 120_000;

export interface SkewWatch {
  /** The tier last logged in this page. */
  readonly loggedTier: SkewTier | null;
  readonly warned: boolean;
  /** The magnitude last warned about, kept across restarts. */
  readonly storedMagnitude: number | null;
}

export interface SkewStep {
  readonly watch: SkewWatch;
  readonly log?: string;
  readonly store?: number | null;
  readonly warning?: { readonly key: 'network.clockBehind' | 'network.clockAhead'; readonly amount: string };
}

/** One look of the watcher at the estimate: what to log, store and show. */
export function watchSkew(estimate: SkewEstimate | null, watch: SkewWatch): SkewStep {
  if (!estimate) return { watch };
  const { offsetMs, tier, samples, ageMs } = estimate;
  const log = tier !== watch.loggedTier ? `offsetMs=${offsetMs} tier=${tier} samples=${samples} ageMs=${ageMs}` : undefined;
  const next: SkewWatch = { ...watch, loggedTier: tier };
  const magnitude = Math.abs(offsetMs);
  if (magnitude < SKEW_WARN_MS) return { watch: { ...next, storedMagnitude: null }, log, store: null };
  if (watch.warned) return { watch: next, log };
  if (watch.storedMagnitude !== null && magnitude < 2 * watch.storedMagnitude) return { watch: next, log };
  const stored = Math.round(magnitude);
  return {
    watch: { ...next, warned: true, storedMagnitude: stored },
    log,
    store: stored,
    warning: { key: offsetMs < 0 ? 'network.clockBehind' : 'network.clockAhead', amount: formatSkewAmount(offsetMs) },
  };
}
