/** The timing of live scores across windows, in milliseconds. */
export const LIVESCORE_TIMING = Object.freeze({
  singlePollMs: 2_500,
  announceCheckMs: 2_500,
  reannounceMs: 10_000,
  stuckPollMs: 10_000,
  subscriptionMaxAgeMs: 40_000,
  listPollMs: 45_000,
  extraListPollDelayMs: 300,
  fullBroadcastMs: 60_000,
  pruneSweepMs: 60_000,
  entryUnwantedMs: 15 * 60_000,
  forgetWantedMs: 30 * 60_000,
});

export const LIVESCORE_EVENTS = Object.freeze({
  subscribe: 'livescore-subscribe',
  unsubscribe: 'livescore-unsubscribe',
  resubscribe: 'livescore-resubscribe',
  syncRequest: 'livescore-sync-request',
  sync: 'sync-livescores',
});

/** The event a window shows: its id and sport, both as text. */
export interface LivescoreTarget {
  readonly eventId: string;
  readonly eventTypeId: string | null;
}
