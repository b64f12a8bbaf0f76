import { describe, expect, it, vi } from 'vitest';
import { rolledDay, shiftedDay } from './daySelection';
import { createTrailingDebounce, isSearchShortcut, SEARCH_DEBOUNCE_MS } from './searchKeys';

describe('day selection', () => {
  it.each([
    ['2026-12-31', 1, '2027-01-01'],
    ['2026-03-01', -1, '2026-02-28'],
    ['2024-03-01', -1, '2024-02-29'],
  ])('%s moved by %i is %s', (day, delta, expected) => {
    expect(shiftedDay(day, delta)).toBe(expected);
  });
  it.each([
    ['left on today over midnight moves on', '2026-12-16', '2026-12-16', '2026-12-17', '2026-12-17'],
    ['left on tomorrow stays', '2026-12-17', '2026-12-16', '2026-12-17', '2026-12-17'],
    ['a chosen past day stays', '2026-12-10', '2026-12-16', '2026-12-17', '2026-12-10'],
    ['no new day changes nothing', '2026-12-16', '2026-12-16', '2026-12-16', '2026-12-16'],
  ])('%s', (_, selected, lastToday, today, expected) => {
    expect(rolledDay(selected, lastToday, today)).toBe(expected);
  });
});

describe('the search box keys', () => {
  it.each([
    [{ key: 'a', ctrlKey: true, metaKey: false }, true],
    [{ key: 'f', ctrlKey: false, metaKey: true }, true],
    [{ key: 'k', ctrlKey: true, metaKey: false }, true],
    [{ key: 'A', ctrlKey: true, metaKey: false }, false],
    [{ key: 'a', ctrlKey: false, metaKey: false }, false],
    [{ key: 'c', ctrlKey: true, metaKey: false }, false],
  ])('%o is a search shortcut: %s', (event, expected) => {
    expect(isSearchShortcut(event)).toBe(expected);
  });

  it('typing quickly sets the global search once, 400 ms after the last letter', () => {
    vi.useFakeTimers();
    try {
      const seen: string[] = [];
      const debounce = createTrailingDebounce((value: string) => seen.push(value), SEARCH_DEBOUNCE_MS, {
        setTimeout: (fn, ms) => setTimeout(fn, ms), clearTimeout: (handle) => clearTimeout(handle as never),
      });
      for (const text of ['a', 'ar', 'ars']) {
        debounce.push(text);
        vi.advanceTimersByTime(SEARCH_DEBOUNCE_MS - 1);
      }
      expect(seen).toEqual([]);
      vi.advanceTimersByTime(1);
      expect(seen).toEqual(['ars']);
    } finally {
      vi.useRealTimers();
    }
  });
});
