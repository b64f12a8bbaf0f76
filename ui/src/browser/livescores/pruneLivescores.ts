import type { LiveScoreEntry } from './liveScoreTypes';
import { LIVESCORE_TIMING } from './livescoreTiming';

/**
 * Marks the kept events wanted now and gives the events to drop: in the map, not kept, and
 * unwanted for 15 minutes. Wanted times 30 minutes old of events gone from the map are forgotten.
 */
export function eventsToPrune(
  map: Readonly<Record<string, LiveScoreEntry>>,
  lastWanted: Map<string, number>,
  keep: ReadonlySet<string>,
  now: number,
): string[] {
  for (const id of keep) lastWanted.set(id, now);
  const removed: string[] = [];
  for (const id of Object.keys(map)) {
    const wanted = lastWanted.get(id);
    if (wanted === undefined) lastWanted.set(id, now);
    else if (!keep.has(id) && now - wanted >= LIVESCORE_TIMING.entryUnwantedMs) removed.push(id);
  }
  for (const [id, wanted] of lastWanted) {
    if (!(id in map) && now - wanted >= LIVESCORE_TIMING.forgetWantedMs) lastWanted.delete(id);
  }
  return removed;
}

export function withoutEvents<T>(map: Readonly<Record<string, T>>, ids: readonly string[]): Record<string, T> {
  const next = { ...map };
  for (const id of ids) delete next[id];
  return next;
}
