// An event's markets for the line stepper, fetched once a minute at most per event.
import type { LineMarket } from './lineSteps';

export const EVENT_MARKETS_TTL_MS = 60_000;

export type FetchEventMarkets = (eventId: string) => Promise<readonly LineMarket[]>;

export function createEventMarketsCache(fetch: FetchEventMarkets, now: () => number = () => performance.now()) {
  const done = new Map<string, { at: number; markets: readonly LineMarket[] }>();
  const inFlight = new Map<string, Promise<readonly LineMarket[]>>();

  return function eventMarkets(eventId: string): Promise<readonly LineMarket[]> {
    const cached = done.get(eventId);
    if (cached && now() - cached.at < EVENT_MARKETS_TTL_MS) return Promise.resolve(cached.markets);
    const running = inFlight.get(eventId);
    if (running) return running;
    const request = fetch(eventId).then(
      (markets) => {
        done.set(eventId, { at: now(), markets });
        return markets;
      },
      () => [] as readonly LineMarket[],
    ).finally(() => inFlight.delete(eventId));
    inFlight.set(eventId, request);
    return request;
  };
}
