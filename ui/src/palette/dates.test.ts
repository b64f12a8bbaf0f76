import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { addDaysIso, daysBetween, normalizeSearchText, parseDateTimeDmy, timeAgo } from './dates';

const NOW = new Date('2026-03-10T12:00:00Z');

describe('dates and search text', () => {
  beforeEach(() => vi.useFakeTimers({ now: NOW }));
  afterEach(() => vi.useRealTimers());

  it.each([
    [59, false, '59s ago'],
    [60, false, '60s ago'],
    [90, false, '1m ago'],
    [2 * 3600 + 5, true, '2h'],
    [3 * 86_400 + 1, false, '3days ago'],
    [400 * 86_400, false, '1years ago'],
  ])('timeAgo %s seconds back (short %s)', (seconds, short, text) => {
    expect(timeAgo(NOW.getTime() - seconds * 1000, short)).toBe(text);
  });

  it('moves the given date by whole days', () => {
    const date = new Date('2026-03-10T12:00:00Z');
    expect(addDaysIso(-2, date)).toBe('2026-03-08T12:00:00.000Z');
    expect(date.toISOString()).toBe('2026-03-08T12:00:00.000Z');
    expect(daysBetween('2026-03-10T12:00:00Z', '2026-03-08T13:00:00Z')).toBe(1);
  });

  it.each([
    ['05/03/2026 14:07:09', new Date(2026, 2, 5, 14, 7, 9).toISOString()],
    ['31/02/2026 10:00:00', null],
    ['2026-03-05 14:07:09', null],
  ])('parseDateTimeDmy(%s)', (text, iso) => {
    expect(parseDateTimeDmy(text)).toBe(iso);
  });

  it.each([
    ['São Paulo', 'sao paulo'],
    ['Atlético Múnich', 'atletico munich'],
    [null, ''],
  ])('normalizeSearchText(%s)', (value, text) => {
    expect(normalizeSearchText(value)).toBe(text);
  });
});
