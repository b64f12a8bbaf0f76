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

export interface LadderScrollPlace {
  /** The remembered offset on mount, when there is one. */
  restore(now: number): number | null;
  /** A scroll event: the offset now on screen. */
  scrolled(top: number, now: number): void;
  /** Unmount: the offset the ladder last showed, read from its scroll events (a detached container reads 0). */
  leave(now: number): void;
}

/** One ladder's entry in `memory`. A ladder never centred or scrolled leaves nothing, so it centres
 * when it comes back instead of restoring the top of the ladder and counting as centred. */
export function ladderScrollPlace(memory: ScrollMemory, key: string): LadderScrollPlace {
  let shown: number | null = null;
  return {
    restore(now) {
      const top = memory.recall(key, now);
      if (top !== null) shown = top;
      return top;
    },
    scrolled(top, now) {
      shown = top;
      memory.remember(key, top, now);
    },
    leave(now) {
      if (shown !== null) memory.remember(key, shown, now);
    },
  };
}
