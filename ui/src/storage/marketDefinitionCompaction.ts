import { defaultMarketDefinitions } from './constants/marketDefaults';

type Json = Record<string, unknown>;

const isRecord = (value: unknown): value is Json =>
  value !== null && typeof value === 'object' && !Array.isArray(value);

const sameJson = (a: unknown, b: unknown): boolean => JSON.stringify(a) === JSON.stringify(b);

const DEFAULTS = defaultMarketDefinitions as unknown as Json;

/** A market's stored controls without the fields that equal the defaults. */
export function compactMarketDefinition(definition: unknown): unknown {
  if (!isRecord(definition)) return definition;
  return Object.fromEntries(
    Object.entries(definition).filter(([field, value]) => !(Object.hasOwn(DEFAULTS, field) && sameJson(value, DEFAULTS[field]))),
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
