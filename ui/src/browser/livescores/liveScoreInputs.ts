import type { LiveMarket } from './liveScoreTypes';
import type { LivescoreTarget } from './livescoreTiming';

/** What a window's views tell the live scores: the event it shows and the markets it lists. */
export interface LiveScoreInputs {
  readonly ownTarget: LivescoreTarget | null;
  /** Other ids the live snapshot gives the shown event. */
  readonly extraEventIds: readonly string[];
  readonly liveMarkets: readonly LiveMarket[];
  readonly inPlayMarkets: readonly LiveMarket[];
}

let inputs: LiveScoreInputs = Object.freeze({ ownTarget: null, extraEventIds: [], liveMarkets: [], inPlayMarkets: [] });
const listeners = new Set<() => void>();

/** This window's inputs; the market context and the events feed write them. */
export const liveScoreInputs = {
  get: (): LiveScoreInputs => inputs,
  set(partial: Partial<LiveScoreInputs>) {
    inputs = Object.freeze({ ...inputs, ...partial });
    for (const listener of listeners) listener();
  },
  subscribe(listener: () => void): () => void {
    listeners.add(listener);
    return () => listeners.delete(listener);
  },
};

export const ownEventIds = (current: LiveScoreInputs): string[] => {
  const ids = current.ownTarget ? [current.ownTarget.eventId, ...current.extraEventIds] : [...current.extraEventIds];
  return [...new Set(ids.filter(Boolean))];
};
