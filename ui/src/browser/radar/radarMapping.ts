/** What the statistics provider calls the event. */
export interface RadarEntry {
  readonly matchId: string | null;
  readonly uniqueTournamentId: '1032';
  readonly sportId: '1';
  readonly williamHillId: string | null;
}
export type RadarMapping = Readonly<Record<string, RadarEntry>>;

export const MAPPING_FRESH_MS = 30_000;
export const FALLBACK_AFTER_MS = 4_000;

const text = (value: unknown): string | null =>
  value === undefined || value === null || value === '' ? null : String(value);

/** The feed's list as a mapping: items with an event id and at least one of the two ids. */
export function mappingFromFeed(answer: unknown): Record<string, RadarEntry> {
  const mapping: Record<string, RadarEntry> = {};
  if (!Array.isArray(answer)) return mapping;
  for (const item of answer) {
    if (item === null || typeof item !== 'object') continue;
    const record = item as Record<string, unknown>;
    const eventId = text(record.id) ?? text(record.betfairEventId);
    const matchId = text(record.srId) ?? text(record.sportsradarId);
    const williamHillId = text(record.sr2Id) ?? text(record.williamHillId);
    if (!eventId || (!matchId && !williamHillId)) continue;
    mapping[eventId] = { matchId, uniqueTournamentId: '1032', sportId: '1', williamHillId };
  }
  return mapping;
}

/** The main window's copy of the feed: one fetch at a time, answered from memory for 30 s. */
export function createMappingCache({ fetchFeed, now }: { fetchFeed: () => Promise<unknown>; now: () => number }) {
  let cached: { mapping: RadarMapping; at: number } | null = null;
  let pending: Promise<RadarMapping> | null = null;

  function fetchMapping(): Promise<RadarMapping> {
    pending ??= fetchFeed()
      .then(
        (answer) => {
          const mapping = mappingFromFeed(answer);
          if (Object.keys(mapping).length > 0) cached = { mapping, at: now() };
          return mapping;
        },
        (error: unknown) => {
          console.error('Error fetching radar mappings:', error);
          return {};
        },
      )
      .finally(() => {
        pending = null;
      });
    return pending;
  }

  /** The cached mapping while fresh, else a fetch. */
  const mappingForReply = (): Promise<RadarMapping> =>
    cached && now() - cached.at < MAPPING_FRESH_MS ? Promise.resolve(cached.mapping) : fetchMapping();

  return { fetchMapping, mappingForReply };
}
