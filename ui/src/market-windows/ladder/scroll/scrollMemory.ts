export const SCROLL_MEMORY_LIMIT = 500;
export const SCROLL_MEMORY_MAX_AGE_MS = 10 * 60 * 1000;

export interface ScrollMemory {
  remember(key: string, top: number, at: number): void;
  /** The remembered offset when younger than ten minutes. */
  recall(key: string, now: number): number | null;
  readonly size: number;
}

export const scrollMemoryKey = (marketId: string, selectionId: string, label: string) => `${marketId}:${selectionId}:${label}`;

export function createScrollMemory(limit = SCROLL_MEMORY_LIMIT, maxAgeMs = SCROLL_MEMORY_MAX_AGE_MS): ScrollMemory {
  const entries = new Map<string, { top: number; at: number }>();
  return {
    remember(key, top, at) {
      entries.delete(key);
      entries.set(key, { top, at });
      while (entries.size > limit) entries.delete(entries.keys().next().value as string);
    },
    recall(key, now) {
      const entry = entries.get(key);
      return entry && now - entry.at < maxAgeMs ? entry.top : null;
    },
    get size() {
      return entries.size;
    },
  };
}

/** One per window, shared by its ladders. */
export const ladderScrollMemory = createScrollMemory();
