import { describe, expect, it, vi } from 'vitest';
import { createEventMarketsCache } from './eventMarkets';

describe('event markets cache', () => {
  it('shares a fetch in flight, reuses an answer for a minute and never keeps a failure', async () => {
    let clock = 0;
    let fail = true;
    const fetch = vi.fn(async (eventId: string) => {
      if (fail) throw new Error('offline');
      return [{ marketId: `${eventId}.1` }];
    });
    const markets = createEventMarketsCache(fetch, () => clock);
    expect(await markets('9')).toEqual([]);
    fail = false;
    const [a, b] = await Promise.all([markets('9'), markets('9')]);
    expect(a).toBe(b);
    expect(fetch).toHaveBeenCalledTimes(2);
    clock = 59_999;
    await markets('9');
    expect(fetch).toHaveBeenCalledTimes(2);
    clock = 60_000 + 1;
    await markets('9');
    expect(fetch).toHaveBeenCalledTimes(3);
  });
});
