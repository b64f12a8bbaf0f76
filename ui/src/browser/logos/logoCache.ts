/** The logos of one event, as the feed's enriched mapping gives them. */
export interface LogoRecord {
  readonly betfairEventId: string;
  readonly bfEventName?: string;
  readonly homeLogoUrl?: string | null;
  readonly awayLogoUrl?: string | null;
  readonly competitionLogoUrl?: string | null;
  readonly expiresAt: number;
}

export interface EnrichedBatch {
  readonly results?: readonly (Partial<LogoRecord> & { readonly found?: boolean })[];
  readonly expiresAt?: number;
}

export const LOGO_TIMING = Object.freeze({
  batchDelayMs: 50,
  maxBatch: 250,
  freshMarginMs: 5_000,
  notFoundMs: 3_600_000,
  defaultExpiryMs: 60_000,
  durableWriteMs: 2_000,
});

export interface LogoCacheSeams {
  readonly fetchBatch: (ids: readonly string[]) => Promise<EnrichedBatch>;
  readonly now: () => number;
  readonly schedule: (ms: number, run: () => void) => () => void;
  /** The durable copy's text, null when none. */
  readonly readDurable: () => string | null;
  readonly writeDurable: (value: Record<string, { data: LogoRecord | null; expiresAt: number }>) => void;
  readonly removeDurable: () => void;
}

type Answered = { readonly data: LogoRecord | null; readonly expiresAt: number };
type Entry = Answered | { readonly inflight: Promise<LogoRecord | null> };

interface Waiter {
  resolve: (record: LogoRecord | null) => void;
  reject: (error: unknown) => void;
}

/** One window's logo lookups: batched, cached with their expiry, and kept in durable storage. */
export function createLogoCache(seams: LogoCacheSeams) {
  const cache = new Map<string, Entry>();
  let batch: Map<string, Waiter> | null = null;
  let cancelBatchTimer: (() => void) | null = null;
  let writePending = false;
  let lastDurableText: string | null = null;

  const durableCopy = () => {
    const now = seams.now();
    const copy: Record<string, Answered> = {};
    for (const [id, entry] of cache) {
      if ('expiresAt' in entry && typeof entry.expiresAt === 'number' && entry.expiresAt > now) {
        copy[id] = { data: entry.data, expiresAt: entry.expiresAt };
      }
    }
    return copy;
  };

  // Written only when the content changed: another window's copy read back must not echo.
  const scheduleDurableWrite = () => {
    if (writePending) return;
    writePending = true;
    seams.schedule(LOGO_TIMING.durableWriteMs, () => {
      writePending = false;
      const copy = durableCopy();
      const text = JSON.stringify(copy);
      if (text === lastDurableText) return;
      lastDurableText = text;
      seams.writeDurable(copy);
    });
  };

  /** Adds the durable copy's fresh entries; a copy that is not JSON is removed. */
  function loadDurable() {
    const text = seams.readDurable();
    if (text === null) return;
    let stored: unknown;
    try {
      stored = JSON.parse(text);
    } catch {
      seams.removeDurable();
      return;
    }
    if (stored === null || typeof stored !== 'object') return;
    const now = seams.now();
    for (const [id, value] of Object.entries(stored as Record<string, Partial<Answered> | null>)) {
      if (typeof value?.expiresAt !== 'number' || value.expiresAt <= now) continue;
      const current = cache.get(id);
      if (current && 'inflight' in current) continue;
      cache.set(id, { data: value.data ?? null, expiresAt: value.expiresAt });
    }
    lastDurableText = JSON.stringify(durableCopy());
  }

  async function send(ids: Map<string, Waiter>) {
    try {
      const answer = await seams.fetchBatch([...ids.keys()]);
      const now = seams.now();
      const expiresAt = typeof answer.expiresAt === 'number' ? answer.expiresAt : now + LOGO_TIMING.defaultExpiryMs;
      const results = Array.isArray(answer.results) ? answer.results : [];
      for (const [id, waiter] of ids) {
        const found = results.find((result) => String(result?.betfairEventId) === id);
        if (!found || found.found === false) {
          cache.set(id, { data: null, expiresAt: now + LOGO_TIMING.notFoundMs });
          waiter.resolve(null);
          continue;
        }
        const record: LogoRecord = {
          betfairEventId: id,
          bfEventName: found.bfEventName,
          homeLogoUrl: found.homeLogoUrl ?? null,
          awayLogoUrl: found.awayLogoUrl ?? null,
          competitionLogoUrl: found.competitionLogoUrl ?? null,
          expiresAt,
        };
        cache.set(id, { data: record, expiresAt });
        waiter.resolve(record);
      }
      scheduleDurableWrite();
    } catch (error) {
      for (const [id, waiter] of ids) {
        cache.delete(id);
        waiter.reject(error);
      }
    }
  }

  function flush() {
    const sending = batch;
    batch = null;
    cancelBatchTimer?.();
    cancelBatchTimer = null;
    if (sending && sending.size > 0) void send(sending);
  }

  /** The event's logos, null when it has none; fails with the batch's error. */
  function lookup(eventId: string | null | undefined): Promise<LogoRecord | null> {
    if (!eventId) return Promise.resolve(null);
    const id = String(eventId);
    const entry = cache.get(id);
    if (entry && 'inflight' in entry) return entry.inflight;
    if (entry && entry.expiresAt - LOGO_TIMING.freshMarginMs > seams.now()) return Promise.resolve(entry.data);
    const inflight = new Promise<LogoRecord | null>((resolve, reject) => {
      if (!batch) {
        batch = new Map();
        cancelBatchTimer = seams.schedule(LOGO_TIMING.batchDelayMs, flush);
      }
      batch.set(id, { resolve, reject });
      if (batch.size >= LOGO_TIMING.maxBatch) flush();
    });
    cache.set(id, { inflight });
    return inflight;
  }

  return { lookup, loadDurable };
}

export type LogoCache = ReturnType<typeof createLogoCache>;
