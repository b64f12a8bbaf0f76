import { describe, expect, it, vi } from 'vitest';
import type { LiveScoresClient } from './liveScoresClient';
import { createLivescoreHub, type HubSeams } from './livescoreHub';
import { createLivescoreSubscriber } from './livescoreSubscriber';
import { LIVESCORE_TIMING } from './livescoreTiming';

const session = { exchangeToken: 't', exchange: { appKey: 'k' } };

function hubWith(overrides: Partial<HubSeams> & { client: LiveScoresClient }) {
  let now = 1_000_000;
  const emitted: [string, unknown][] = [];
  const published: unknown[] = [];
  const scheduled: { ms: number; run: () => void }[] = [];
  const hub = createLivescoreHub({
    emit: (event, payload) => emitted.push([event, payload]),
    now: () => now,
    schedule: (ms, run) => {
      scheduled.push({ ms, run });
      return () => undefined;
    },
    session: () => session,
    ownTarget: () => null,
    liveMarkets: () => [],
    inPlayMarkets: () => [],
    publish: (map) => published.push(map),
    ...overrides,
  });
  return { hub, emitted, published, scheduled, advance: (ms: number) => (now += ms) };
}

type MutableClient = { -readonly [K in keyof LiveScoresClient]: LiveScoresClient[K] };

const singleAnswering = (entry: (id: string) => object | undefined): MutableClient => ({
  runListScores: vi.fn(async () => ({})),
  runSingleScores: vi.fn(async ({ id, liveScoresData }) => {
    const found = entry(String(id));
    return found ? { ...liveScoresData, [String(id)]: found } : { ...liveScoresData };
  }),
});

describe('the main window hub', () => {
  it('polls every subscribed event once and broadcasts each entry', async () => {
    const client = singleAnswering((id) => ({ betfair: { score: id } }));
    const { hub, emitted } = hubWith({ client });
    hub.onSubscribe({ windowLabel: '1_1:::marketView', eventId: 28237283, eventTypeId: '2' });
    hub.onSubscribe({ windowLabel: '1_2:::marketView', eventId: '28237283', eventTypeId: '2' });
    hub.onSubscribe({ windowLabel: '1_3:::marketView' });
    await hub.singlePoll();
    expect(client.runSingleScores).toHaveBeenCalledTimes(1);
    expect(hub.map()).toEqual({ 28237283: { betfair: { score: '28237283' } } });
    expect(emitted).toEqual([['sync-livescores', { eventId: '28237283', livescore: { betfair: { score: '28237283' } } }]]);
  });

  it('drops a subscription not renewed in 40 s, and an unsubscribed one at once', async () => {
    const client = singleAnswering(() => undefined);
    const { hub, advance } = hubWith({ client });
    hub.onSubscribe({ windowLabel: 'a:::marketView', eventId: '1', eventTypeId: '7' });
    hub.onSubscribe({ windowLabel: 'b:::marketView', eventId: '2', eventTypeId: '7' });
    hub.onUnsubscribe({ windowLabel: 'b:::marketView' });
    expect([...hub.subscriptions().keys()]).toEqual(['a:::marketView']);
    advance(LIVESCORE_TIMING.subscriptionMaxAgeMs);
    await hub.singlePoll();
    expect(hub.subscriptions().size).toBe(0);
    expect(client.runSingleScores).not.toHaveBeenCalled();
  });

  it('schedules one extra list poll 300 ms after a new football event without an entry', async () => {
    const client = singleAnswering(() => undefined);
    client.runListScores = vi.fn(async () => ({ 9: { betfair: { score: '1-0' } } }));
    const { hub, scheduled, emitted } = hubWith({ client });
    hub.onSubscribe({ windowLabel: 'a:::marketView', eventId: '9', eventTypeId: '1' });
    hub.onSubscribe({ windowLabel: 'b:::marketView', eventId: '9', eventTypeId: '1' });
    hub.onSubscribe({ windowLabel: 'c:::marketView', eventId: '10', eventTypeId: '7' });
    expect(scheduled.map((s) => s.ms)).toEqual([300]);
    scheduled[0]?.run();
    await vi.waitFor(() => expect(hub.map()['9']).toEqual({ betfair: { score: '1-0' } }));
    const markets = vi.mocked(client.runListScores).mock.calls[0]?.[0].liveMarkets;
    expect(markets).toEqual([{ event: { id: '9' }, eventType: { id: '1' } }]);
    expect(emitted.at(-1)).toEqual(['sync-livescores', { livescores: { 9: { betfair: { score: '1-0' } } } }]);
  });

  it('a list answer never overwrites what a single poll wrote during its run', async () => {
    let release: (value: Record<string, never>) => void = () => undefined;
    const client = singleAnswering(() => ({ betfair: { fresh: true } }));
    client.runListScores = vi.fn(() => new Promise<Record<string, never>>((resolve) => (release = resolve)));
    const { hub } = hubWith({ client, ownTarget: () => ({ eventId: '5', eventTypeId: '2' }) });
    const list = hub.listPoll();
    await hub.singlePoll();
    release({ 5: { betfair: { stale: true } } } as never);
    await list;
    expect(hub.map()['5']).toEqual({ betfair: { fresh: true } });
  });

  it('answers a sync request with the whole map only while serving', async () => {
    let serving: typeof session | null = session;
    const { hub, emitted } = hubWith({ client: singleAnswering(() => ({ betfair: { a: 1 } })), session: () => serving });
    hub.onSyncRequest();
    expect(emitted).toEqual([]);
    hub.onSubscribe({ windowLabel: 'a:::marketView', eventId: '3', eventTypeId: '2' });
    await hub.singlePoll();
    emitted.length = 0;
    hub.onSyncRequest();
    expect(emitted).toEqual([['sync-livescores', { livescores: { 3: { betfair: { a: 1 } } }, sync: true }]]);
    serving = null;
    emitted.length = 0;
    hub.onSyncRequest();
    expect(emitted).toEqual([]);
  });

  it('prunes an event wanted by nobody for 15 minutes', async () => {
    const { hub, advance } = hubWith({ client: singleAnswering(() => ({ betfair: { a: 1 } })) });
    hub.onSubscribe({ windowLabel: 'a:::marketView', eventId: '3', eventTypeId: '2' });
    await hub.singlePoll();
    hub.onUnsubscribe({ windowLabel: 'a:::marketView' });
    hub.prune();
    advance(LIVESCORE_TIMING.entryUnwantedMs - 1);
    hub.prune();
    expect(hub.map()['3']).toBeDefined();
    advance(1);
    hub.prune();
    expect(hub.map()['3']).toBeUndefined();
  });
});

describe('a market view window', () => {
  function subscriberWith(eventId: string | null) {
    let now = 5_000_000;
    const emitted: [string, unknown][] = [];
    const published: Record<string, unknown>[] = [];
    const subscriber = createLivescoreSubscriber({
      label: '1_9:::marketView',
      emit: (event, payload) => emitted.push([event, payload]),
      now: () => now,
      ownTarget: () => (eventId ? { eventId, eventTypeId: '2' } : null),
      ownEventIds: () => (eventId ? [eventId] : []),
      publish: (map) => published.push(map),
    });
    return { subscriber, emitted, published, advance: (ms: number) => (now += ms) };
  }

  it('announces its event at most every 10 s, at once again on a resubscribe', () => {
    const { subscriber, emitted, advance } = subscriberWith('7');
    subscriber.announce();
    advance(LIVESCORE_TIMING.reannounceMs - 1);
    subscriber.announce();
    expect(emitted).toHaveLength(1);
    subscriber.onResubscribe();
    expect(emitted).toHaveLength(2);
    expect(emitted[0]).toEqual(['livescore-subscribe', { windowLabel: '1_9:::marketView', eventId: '7', eventTypeId: '2' }]);
    subscriber.stopAnnouncing();
    expect(emitted.at(-1)).toEqual(['livescore-unsubscribe', { windowLabel: '1_9:::marketView' }]);
  });

  it('keeps its own entries, publishes its subset, and an older full map does not overwrite it', () => {
    const { subscriber, published } = subscriberWith('7');
    subscriber.onSync({ eventId: '7', livescore: { betfair: { score: 'new' } } });
    subscriber.onSync({ livescores: { 7: { betfair: { score: 'old' } }, 8: { betfair: {} } }, sync: true });
    subscriber.onSync({ livescores: { 8: { betfair: { x: 1 } } } });
    subscriber.onSync({ nothing: true });
    expect(published).toEqual([{ 7: { betfair: { score: 'new' } } }]);
    expect(subscriber.entries()['7']).toEqual({ betfair: { score: 'new' } });
  });

  it('without an own event skips the sweep and announces nothing', () => {
    const { subscriber, emitted, advance } = subscriberWith(null);
    subscriber.onSync({ eventId: '8', livescore: { betfair: { a: 1 } } });
    advance(LIVESCORE_TIMING.entryUnwantedMs * 2);
    subscriber.prune();
    subscriber.announce();
    expect(subscriber.entries()['8']).toBeDefined();
    expect(emitted).toEqual([]);
  });
});
