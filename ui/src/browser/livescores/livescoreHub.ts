import { liveScoreSourcesBySport } from '../../storage';
import { idText } from '../navigation/navigationNode';
import { deepEqual } from './jsonValues';
import type { LiveScoresClient } from './liveScoresClient';
import type { LiveMarket, LiveScoreEntry, ScoreRequestContext } from './liveScoreTypes';
import { LIVESCORE_EVENTS, LIVESCORE_TIMING, type LivescoreTarget } from './livescoreTiming';
import { eventsToPrune, withoutEvents } from './pruneLivescores';

type Map_ = Readonly<Record<string, LiveScoreEntry>>;

interface Subscription {
  readonly eventId: string;
  readonly eventTypeId: string | null;
  readonly at: number;
}

export interface HubSession {
  readonly exchangeToken: string;
  readonly exchange: ScoreRequestContext['exchange'];
}

/** What the main window's hub reads and does; the provider supplies it, tests fake it. */
export interface HubSeams {
  readonly client: LiveScoresClient;
  readonly emit: (event: string, payload?: unknown) => void;
  readonly now: () => number;
  readonly schedule: (ms: number, run: () => void) => () => void;
  /** The session while the hub is serving (logged in, scores wanted), else null. */
  readonly session: () => HubSession | null;
  readonly ownTarget: () => LivescoreTarget | null;
  readonly liveMarkets: () => readonly LiveMarket[];
  readonly inPlayMarkets: () => readonly LiveMarket[];
  readonly publish: (map: Map_) => void;
}

const hasListSource = (eventTypeId: string | null) =>
  eventTypeId !== null && (liveScoreSourcesBySport as Record<string, { list?: unknown }>)[eventTypeId]?.list !== undefined;

/** The main window's live scores: polls, subscriptions of the market view windows and broadcasts. */
export function createLivescoreHub(seams: HubSeams) {
  let map: Map_ = {};
  const subscriptions = new Map<string, Subscription>();
  const marks = new Map<string, { seq: number; tick: boolean }>();
  const lastWanted = new Map<string, number>();
  let seq = 0;
  let lastFullBroadcast = 0;
  let singleStartedAt = 0;
  let lastExtraEvent: string | null = null;
  let cancelExtra: (() => void) | null = null;

  const store = (next: Map_) => {
    map = next;
    seams.publish(map);
  };

  const dropStale = () => {
    const now = seams.now();
    for (const [label, subscription] of subscriptions) {
      if (!subscription.eventId || now - subscription.at >= LIVESCORE_TIMING.subscriptionMaxAgeMs) subscriptions.delete(label);
    }
  };

  const scheduleExtraListPoll = () => {
    if (cancelExtra) return;
    cancelExtra = seams.schedule(LIVESCORE_TIMING.extraListPollDelayMs, () => {
      cancelExtra = null;
      void listPoll();
    });
  };

  async function singlePoll(): Promise<void> {
    const session = seams.session();
    if (!session) return;
    const started = seams.now();
    if (singleStartedAt !== 0 && started - singleStartedAt < LIVESCORE_TIMING.stuckPollMs) return;
    singleStartedAt = started;
    try {
      const own = seams.ownTarget();
      if (own && own.eventId !== lastExtraEvent && hasListSource(own.eventTypeId) && !map[own.eventId]) {
        lastExtraEvent = own.eventId;
        scheduleExtraListPoll();
      }
      const targets = new Map<string, string | null>();
      if (own) targets.set(own.eventId, own.eventTypeId);
      dropStale();
      for (const subscription of subscriptions.values()) {
        if (!targets.has(subscription.eventId)) targets.set(subscription.eventId, subscription.eventTypeId);
        else if (targets.get(subscription.eventId) === null) targets.set(subscription.eventId, subscription.eventTypeId);
      }
      seq += 1;
      const runSeq = seq;
      const snapshot = map;
      const answers = await Promise.all(
        [...targets].map(async ([eventId, eventTypeId]) => {
          try {
            const current = snapshot[eventId];
            const answer = await seams.client.runSingleScores({
              ...session,
              id: eventId,
              eventTypeId,
              liveScoresData: current ? { [eventId]: current } : {},
            });
            return [eventId, answer[eventId]] as const;
          } catch {
            return [eventId, undefined] as const;
          }
        }),
      );
      const written: Record<string, LiveScoreEntry> = {};
      const shown: Record<string, LiveScoreEntry> = {};
      for (const [eventId, answer] of answers) {
        if (!answer) continue;
        const before = snapshot[eventId];
        if (map[eventId] !== before) {
          if (map[eventId]) shown[eventId] = map[eventId] as LiveScoreEntry;
        } else if (before && deepEqual(answer, before)) {
          shown[eventId] = before;
        } else {
          written[eventId] = answer;
          shown[eventId] = answer;
        }
      }
      if (Object.keys(written).length > 0) {
        for (const eventId of Object.keys(written)) marks.set(eventId, { seq: runSeq, tick: true });
        store({ ...map, ...written });
      }
      for (const [eventId, livescore] of Object.entries(shown)) seams.emit(LIVESCORE_EVENTS.sync, { eventId, livescore });
    } finally {
      singleStartedAt = 0;
    }
  }

  async function listPoll(): Promise<void> {
    const session = seams.session();
    if (!session) return;
    const markets: LiveMarket[] = [...seams.liveMarkets()];
    const listed = new Set(markets.map((market) => idText(market?.event?.id)));
    const placeholders = [seams.ownTarget(), ...subscriptions.values()];
    for (const target of placeholders) {
      if (!target || !hasListSource(target.eventTypeId) || listed.has(target.eventId)) continue;
      listed.add(target.eventId);
      markets.push({ event: { id: target.eventId }, eventType: { id: target.eventTypeId } });
    }
    if (markets.length === 0) return;
    seq += 1;
    const runSeq = seq;
    const snapshot = map;
    const answer = await seams.client.runListScores({ ...session, liveMarkets: markets, liveScoresData: snapshot });
    const taken: Record<string, LiveScoreEntry> = {};
    for (const [eventId, entry] of Object.entries(answer)) {
      if (!entry || Object.keys(entry).length === 0) continue;
      const before = snapshot[eventId];
      const current = map[eventId];
      if (deepEqual(entry, before)) continue;
      if (before && !current) continue;
      if (current !== before) {
        const mark = marks.get(eventId);
        if (mark && (mark.tick || mark.seq > runSeq)) continue;
        if (deepEqual(entry, current)) continue;
      }
      taken[eventId] = entry;
    }
    for (const eventId of Object.keys(taken)) marks.set(eventId, { seq: runSeq, tick: false });
    if (Object.keys(taken).length > 0) store({ ...map, ...taken });
    const now = seams.now();
    if (now - lastFullBroadcast >= LIVESCORE_TIMING.fullBroadcastMs) {
      lastFullBroadcast = now;
      if (Object.keys(map).length > 0) seams.emit(LIVESCORE_EVENTS.sync, { livescores: map });
    } else if (Object.keys(taken).length > 0) {
      seams.emit(LIVESCORE_EVENTS.sync, { livescores: taken });
    }
  }

  function onSubscribe(payload: unknown) {
    const { windowLabel, eventId, eventTypeId } = (payload ?? {}) as Record<string, unknown>;
    if (!windowLabel || eventId === undefined || eventId === null || eventId === '') return;
    const label = String(windowLabel);
    const id = idText(eventId);
    const sport = eventTypeId === undefined || eventTypeId === null ? null : idText(eventTypeId);
    const previous = subscriptions.get(label);
    subscriptions.set(label, { eventId: id, eventTypeId: sport, at: seams.now() });
    if (previous?.eventId !== id && hasListSource(sport) && !map[id]) scheduleExtraListPoll();
  }

  function onUnsubscribe(payload: unknown) {
    const { windowLabel } = (payload ?? {}) as Record<string, unknown>;
    if (windowLabel) subscriptions.delete(String(windowLabel));
  }

  function onSyncRequest() {
    if (seams.session() && Object.keys(map).length > 0) seams.emit(LIVESCORE_EVENTS.sync, { livescores: map, sync: true });
  }

  function prune() {
    dropStale();
    const keep = new Set<string>();
    const own = seams.ownTarget();
    if (own) keep.add(own.eventId);
    for (const market of [...seams.liveMarkets(), ...seams.inPlayMarkets()]) {
      const id = idText(market?.event?.id);
      if (id) keep.add(id);
    }
    for (const subscription of subscriptions.values()) keep.add(subscription.eventId);
    const removed = eventsToPrune(map, lastWanted, keep, seams.now());
    if (removed.length === 0) return;
    for (const id of removed) marks.delete(id);
    store(withoutEvents(map, removed));
  }

  return {
    singlePoll,
    listPoll,
    onSubscribe,
    onUnsubscribe,
    onSyncRequest,
    prune,
    map: () => map,
    subscriptions: () => new Map(subscriptions),
    stop: () => {
      cancelExtra?.();
      cancelExtra = null;
    },
  };
}

export type LivescoreHub = ReturnType<typeof createLivescoreHub>;
