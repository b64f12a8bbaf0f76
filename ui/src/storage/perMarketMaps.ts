import { PER_MARKET_CAP } from './keys';

export type PerMarketMap<T = unknown> = Readonly<Record<string, T>>;

function newestKeys(keys: readonly string[], cap: number): string[] {
  return keys.slice(Math.max(0, keys.length - cap));
}

/** The map with `id` set and moved to the newest end, keeping at most `cap` entries. */
export function setCappedEntry<T>(
  map: PerMarketMap<T>,
  id: string,
  value: T,
  isEqual: (a: T, b: T) => boolean = Object.is,
  cap = PER_MARKET_CAP,
): PerMarketMap<T> {
  if (Object.hasOwn(map, id) && isEqual(map[id] as T, value)) return map;
  const next: Record<string, T> = {};
  for (const [key, entry] of Object.entries(map)) if (key !== id) next[key] = entry;
  next[id] = value;
  const keys = Object.keys(next);
  if (keys.length <= cap) return next;
  return Object.fromEntries(newestKeys(keys, cap).map((key) => [key, next[key] as T]));
}

export const marketIdOfKey = (key: string): string => key.split('::', 1)[0] ?? key;

/** For maps keyed "<market>::<selection>": the entries of the newest `cap` markets. */
export function capPerMarketMap<T>(map: PerMarketMap<T>, cap = PER_MARKET_CAP): PerMarketMap<T> {
  const markets = [...new Set(Object.keys(map).map(marketIdOfKey))];
  if (markets.length <= cap) return map;
  const kept = new Set(newestKeys(markets, cap));
  return Object.fromEntries(Object.entries(map).filter(([key]) => kept.has(marketIdOfKey(key))));
}
