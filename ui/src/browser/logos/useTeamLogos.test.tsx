import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../../app/testing';
import type { LogoCache, LogoRecord } from './logoCache';
import { useTeamLogos, type TeamLogos } from './useTeamLogos';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const record = (expiresAt: number): LogoRecord => ({
  betfairEventId: '1',
  homeLogoUrl: 'https://logo/home.png',
  awayLogoUrl: null,
  competitionLogoUrl: 'https://logo/cup.png',
  expiresAt,
});

async function mount(cache: LogoCache, eventId: string | null, enabled = true) {
  const seen: { value: TeamLogos | null } = { value: null };
  function Probe() {
    seen.value = useTeamLogos(eventId, { enabled, cache });
    return null;
  }
  await render(<Probe />);
  await act(async () => undefined);
  return seen;
}

describe('useTeamLogos', () => {
  it.each([
    ['no event', null, true],
    ['not enabled', '1', false],
  ])('with %s asks nothing', async (_, eventId, enabled) => {
    const lookup = vi.fn();
    const seen = await mount({ lookup, loadDurable: vi.fn() }, eventId, enabled);
    expect(lookup).not.toHaveBeenCalled();
    expect(seen.value).toEqual({ homeLogoUrl: null, awayLogoUrl: null, competitionLogoUrl: null, loading: false, error: null });
  });

  it('shows the record and looks again 10 s before it expires, at least 10 s later', async () => {
    vi.useFakeTimers({ now: 1_000_000 });
    const lookup = vi.fn(async () => record(1_000_000 + 60_000));
    const seen = await mount({ lookup, loadDurable: vi.fn() }, '1');
    expect(seen.value).toMatchObject({ homeLogoUrl: 'https://logo/home.png', awayLogoUrl: null, loading: false });
    await act(async () => vi.advanceTimersByTime(49_999));
    expect(lookup).toHaveBeenCalledTimes(1);
    await act(async () => vi.advanceTimersByTime(1));
    expect(lookup).toHaveBeenCalledTimes(2);
  });

  it('a failure keeps the last URLs and sets the error', async () => {
    vi.useFakeTimers({ now: 1_000_000 });
    const lookup = vi
      .fn<LogoCache['lookup']>()
      .mockResolvedValueOnce(record(1_000_000 + 1_000))
      .mockRejectedValueOnce(new Error('enriched batch 500'));
    const seen = await mount({ lookup, loadDurable: vi.fn() }, '1');
    await act(async () => vi.advanceTimersByTime(10_000));
    expect(seen.value?.homeLogoUrl).toBe('https://logo/home.png');
    expect(String(seen.value?.error)).toBe('Error: enriched batch 500');
    expect(seen.value?.loading).toBe(false);
  });
});
