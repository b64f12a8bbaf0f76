import { defaultMarketDefinitions } from './constants/marketDefaults';

type Json = Record<string, unknown>;

const isRecord = (value: unknown): value is Json =>
  value !== null && typeof value === 'object' && !Array.isArray(value);

const sameJson = (a: unknown, b: unknown): boolean => JSON.stringify(a) === JSON.stringify(b);

const DEFAULTS = defaultMarketDefinitions as unknown as Json;

// A market keeps the controls it was seeded with even when they equal the defaults, so that a later
// change of the last used controls or of the seeding settings does not change a market already open.
const ALWAYS_KEPT: ReadonlySet<string> = new Set(['betStakePlan', 'persistenceType', 'chartMode', 'chartTime', 'chartVolTime', 'chartOpen']);
export const SEEDED_MARKET_CONTROLS: readonly string[] = [...ALWAYS_KEPT];

/** What is stored for a market: no presets (they are the user's, not the market's), and no field equal to its default but the seeded ones. */
export function compactMarketDefinition(definition: unknown): unknown {
  if (!isRecord(definition)) return definition;
  return Object.fromEntries(
    Object.entries(definition).filter(
      ([field, value]) => field !== 'betStakeValues' && (ALWAYS_KEPT.has(field) || !(Object.hasOwn(DEFAULTS, field) && sameJson(value, DEFAULTS[field]))),
    ),
  );
}

export function compactMarketDefinitions(map: Json): Json {
  return Object.fromEntries(Object.entries(map).map(([marketId, definition]) => [marketId, compactMarketDefinition(definition)]));
}

/** Runner overrides that hold something; empty or malformed entries are dropped. */
export function dropEmptyOverrides(map: Json): Json {
  return Object.fromEntries(Object.entries(map).filter(([, value]) => isRecord(value) && Object.keys(value).length > 0));
}

export { isRecord, sameJson };
