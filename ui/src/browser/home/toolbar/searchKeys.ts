export const SEARCH_DEBOUNCE_MS = 400;

const SEARCH_KEYS = new Set(['a', 'f', 'k']);

/** Ctrl (or the meta key) with "a", "f" or "k" as typed: a Shift-ed letter does not count. */
export const isSearchShortcut = (event: { key: string; ctrlKey: boolean; metaKey: boolean }) =>
  (event.ctrlKey || event.metaKey) && SEARCH_KEYS.has(event.key);

/** Calls `run` with the last value once `delayMs` passed without another. */
export function createTrailingDebounce<T>(
  run: (value: T) => void,
  delayMs: number,
  timers: { setTimeout: (fn: () => void, ms: number) => unknown; clearTimeout: (handle: unknown) => void },
) {
  let pending: unknown = null;
  return {
    push(value: T) {
      if (pending !== null) timers.clearTimeout(pending);
      pending = timers.setTimeout(() => {
        pending = null;
        run(value);
      }, delayMs);
    },
    cancel() {
      if (pending !== null) timers.clearTimeout(pending);
      pending = null;
    },
  };
}
