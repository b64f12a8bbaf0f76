import { idText } from '../navigation/navigationNode';
import type { LiveScoreEntry } from './liveScoreTypes';
import { LIVESCORE_EVENTS, LIVESCORE_TIMING, type LivescoreTarget } from './livescoreTiming';
import { eventsToPrune, withoutEvents } from './pruneLivescores';

type Map_ = Readonly<Record<string, LiveScoreEntry>>;

export interface SubscriberSeams {
  readonly label: string;
  readonly emit: (event: string, payload?: unknown) => void;
  readonly now: () => number;
  readonly ownTarget: () => LivescoreTarget | null;
  /** The own target's event id and any other id the live snapshot gives the same event. */
  readonly ownEventIds: () => readonly string[];
  readonly publish: (map: Map_) => void;
}

const isEntry = (value: unknown): value is LiveScoreEntry =>
  value !== null && typeof value === 'object' && Object.keys(value).length > 0;

/** A market view window's live scores: it announces its event to "main" and keeps what "main" sends. */
export function createLivescoreSubscriber(seams: SubscriberSeams) {
  let entries: Record<string, LiveScoreEntry> = {};
  const lastWanted = new Map<string, number>();
  let announced: { eventId: string; at: number } | null = null;
  let published: Map_ = {};

  // The subset for the own events, published only when it changed.
  function republish(force = false) {
    const subset: Record<string, LiveScoreEntry> = {};
    for (const id of seams.ownEventIds()) if (entries[id]) subset[id] = entries[id] as LiveScoreEntry;
    const ids = Object.keys(subset);
    const same = ids.length === Object.keys(published).length && ids.every((id) => published[id] === subset[id]);
    if (same && !force) return;
    published = subset;
    seams.publish(subset);
  }

  function announce() {
    const target = seams.ownTarget();
    if (!target) return;
    const now = seams.now();
    if (announced?.eventId === target.eventId && now - announced.at < LIVESCORE_TIMING.reannounceMs) return;
    seams.emit(LIVESCORE_EVENTS.subscribe, { windowLabel: seams.label, eventId: target.eventId, eventTypeId: target.eventTypeId });
    announced = { eventId: target.eventId, at: now };
  }

  function onResubscribe() {
    announced = null;
    announce();
  }

  function stopAnnouncing() {
    announced = null;
    seams.emit(LIVESCORE_EVENTS.unsubscribe, { windowLabel: seams.label });
  }

  function onSync(payload: unknown) {
    const { livescores, eventId, livescore, sync } = (payload ?? {}) as Record<string, unknown>;
    let received: Record<string, unknown> | null = null;
    if (livescores && typeof livescores === 'object') received = livescores as Record<string, unknown>;
    else if (eventId !== undefined && eventId !== null) received = { [idText(eventId)]: livescore };
    if (!received) return;
    const own = new Set(seams.ownEventIds());
    const now = seams.now();
    let storedOwn = false;
    const next = { ...entries };
    for (const [id, entry] of Object.entries(received)) {
      if (!isEntry(entry)) continue;
      lastWanted.set(id, now);
      if (sync === true && next[id]) continue;
      next[id] = entry;
      if (own.has(id)) storedOwn = true;
    }
    entries = next;
    if (storedOwn) republish();
  }

  function prune() {
    const keep = new Set(seams.ownEventIds());
    if (keep.size === 0) return;
    const removed = eventsToPrune(entries, lastWanted, keep, seams.now());
    if (removed.length === 0) return;
    entries = withoutEvents(entries, removed);
    republish();
  }

  return { announce, onResubscribe, stopAnnouncing, onSync, prune, republish, entries: () => entries };
}

export type LivescoreSubscriber = ReturnType<typeof createLivescoreSubscriber>;
