import { describe, expect, it, vi } from 'vitest';
import { createLogoCache, LOGO_TIMING, type EnrichedBatch, type LogoCacheSeams } from './logoCache';

function cacheWith(answer: (ids: readonly string[]) => Promise<EnrichedBatch>, durable: string | null = null) {
  let now = 10_000_000;
  const timers: { at: number; run: () => void; cancelled: boolean }[] = [];
  const written: unknown[] = [];
  let removed = 0;
  const fetchBatch = vi.fn(answer);
  const seams: LogoCacheSeams = {
    fetchBatch,
    now: () => now,
    schedule: (ms, run) => {
      const timer = { at: now + ms, run, cancelled: false };
      timers.push(timer);
      return () => (timer.cancelled = true);
    },
    readDurable: () => durable,
    writeDurable: (value) => written.push(value),
    removeDurable: () => (removed += 1),
  };
  const cache = createLogoCache(seams);
  // Runs the timers due by `ms` from now, then lets the answers settle.
  const advance = async (ms: number) => {
    now += ms;
    for (const timer of timers.filter((t) => !t.cancelled && t.at <= now)) {
      timer.cancelled = true;
      timer.run();
    }
    await new Promise((resolve) => setTimeout(resolve));
  };
  return { cache, fetchBatch, advance, written, removed: () => removed, setDurable: (text: string) => (durable = text) };
}

const found = (ids: readonly string[], expiresAt?: number): Promise<EnrichedBatch> =>
  Promise.resolve({
    results: ids.map((id) => ({ betfairEventId: id, found: true, homeLogoUrl: `https://logo/${id}/home.png` })),
    ...(expiresAt === undefined ? {} : { expiresAt }),
  });

describe('the logo cache', () => {
  it('thirty cards mounted at once send one request with thirty ids', async () => {
    const { cache, fetchBatch, advance } = cacheWith((ids) => found(ids));
    const ids = Array.from({ length: 30 }, (_, i) => String(100 + i));
    const lookups = [...ids, ...ids].map((id) => cache.lookup(id));
    await advance(LOGO_TIMING.batchDelayMs);
    const records = await Promise.all(lookups);
    expect(fetchBatch).toHaveBeenCalledTimes(1);
    expect(fetchBatch.mock.calls[0]?.[0]).toEqual(ids);
    expect(records[29]?.homeLogoUrl).toBe('https://logo/129/home.png');
    await cache.lookup('100');
    expect(fetchBatch).toHaveBeenCalledTimes(1);
  });

  it('a full batch of 250 goes at once', async () => {
    const { cache, fetchBatch } = cacheWith((ids) => found(ids));
    for (let i = 0; i < LOGO_TIMING.maxBatch; i += 1) void cache.lookup(String(i));
    expect(fetchBatch).toHaveBeenCalledTimes(1);
  });

  it('an unknown event is asked again only after an hour', async () => {
    const { cache, fetchBatch, advance } = cacheWith(() => Promise.resolve({ results: [{ betfairEventId: '7', found: false }] }));
    const first = cache.lookup('7');
    await advance(LOGO_TIMING.batchDelayMs);
    expect(await first).toBeNull();
    await advance(LOGO_TIMING.notFoundMs - LOGO_TIMING.freshMarginMs - 1);
    expect(await cache.lookup('7')).toBeNull();
    expect(fetchBatch).toHaveBeenCalledTimes(1);
    await advance(LOGO_TIMING.freshMarginMs + 1);
    void cache.lookup('7');
    await advance(LOGO_TIMING.batchDelayMs);
    expect(fetchBatch).toHaveBeenCalledTimes(2);
  });

  it('a failed batch fails every lookup and the next lookup asks again', async () => {
    const { cache, fetchBatch, advance } = cacheWith(() => Promise.reject(new Error('enriched batch 500')));
    const lookups = Promise.allSettled([cache.lookup('1'), cache.lookup('2')]);
    await advance(LOGO_TIMING.batchDelayMs);
    expect((await lookups).map((outcome) => outcome.status === 'rejected' && String(outcome.reason))).toEqual([
      'Error: enriched batch 500',
      'Error: enriched batch 500',
    ]);
    void cache.lookup('1').catch(() => undefined);
    await advance(LOGO_TIMING.batchDelayMs);
    expect(fetchBatch).toHaveBeenCalledTimes(2);
  });

  it('a record 3 s from its expiry is not fresh', async () => {
    const { cache, fetchBatch, advance } = cacheWith((ids) => found(ids, 10_000_000 + 3_000));
    void cache.lookup('5');
    await advance(LOGO_TIMING.batchDelayMs);
    void cache.lookup('5');
    await advance(LOGO_TIMING.batchDelayMs);
    expect(fetchBatch).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['not JSON', '{oops', 1, false],
    ['fresh and stale entries', JSON.stringify({ 8: { data: null, expiresAt: 99_000_000 }, 9: { data: null, expiresAt: 1 } }), 0, true],
  ])('reads a durable copy that is %s', async (_, text, removals, servesEight) => {
    const { cache, fetchBatch, removed, advance } = cacheWith((ids) => found(ids), text);
    cache.loadDurable();
    expect(removed()).toBe(removals);
    void cache.lookup('8');
    await advance(LOGO_TIMING.batchDelayMs);
    expect(fetchBatch).toHaveBeenCalledTimes(servesEight ? 0 : 1);
  });

  it('writes the durable copy 2 s after a change, and never a copy it just read', async () => {
    const { cache, advance, written, setDurable } = cacheWith((ids) => found(ids, 99_000_000));
    void cache.lookup('1');
    await advance(LOGO_TIMING.batchDelayMs);
    await advance(LOGO_TIMING.durableWriteMs);
    expect(written).toHaveLength(1);
    setDurable(JSON.stringify(written[0]));
    cache.loadDurable();
    void cache.lookup('1');
    await advance(LOGO_TIMING.durableWriteMs);
    expect(written).toHaveLength(1);
  });
});
