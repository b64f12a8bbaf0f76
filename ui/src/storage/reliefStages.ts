import {
  LADDER_ORDER_PREFIX, LEGACY_PER_MARKET_KEYS, LOGOS_CACHE_KEY, MARKET_DEFINITIONS_KEY, PER_MARKET_CAP, perMarketKey,
  RUNNER_OVERRIDES_KEY, SELECTED_STAKE_KEY, WINDOW_COLLAPSE_PREFIX,
} from './keys';
import { compactMarketDefinitions, dropEmptyOverrides, isRecord } from './marketDefinitionCompaction';
import type { PageContext } from './pageContext';
import { marketIdOfKey } from './perMarketMaps';
import { removeSharedKvKeys } from './sharedStorage';
import { storageKeys } from './storedText';

/** A clean-up step; answers how many entries it removed or rewrote. */
export interface ReliefStage {
  readonly name: string;
  readonly lossy: boolean;
  readonly run: (page: PageContext) => number;
}

const ORPHAN_SWEEP_FLOOR = 20;

function removeLocal(storage: Storage, key: string): boolean {
  if (storage.getItem(key) === null) return false;
  storage.removeItem(key);
  return true;
}

function readJsonRecord(storage: Storage, key: string): Record<string, unknown> | null {
  const text = storage.getItem(key);
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    return isRecord(value) ? value : null;
  } catch {
    return null;
  }
}

/** Swaps a stored value for a new one, putting the old text back when the write fails. */
export function replaceStoredValue(storage: Storage, key: string, value: unknown): boolean {
  const old = storage.getItem(key);
  const text = JSON.stringify(value);
  if (old === text) return false;
  storage.removeItem(key);
  try {
    storage.setItem(key, text);
    return true;
  } catch {
    if (old !== null) storage.setItem(key, old);
    return false;
  }
}

function dropLogosCache(page: PageContext): number {
  if (!removeLocal(page.env.local(), LOGOS_CACHE_KEY)) return 0;
  void removeSharedKvKeys(page, [LOGOS_CACHE_KEY]);
  return 1;
}

// The market id a market window's label names: "1_234:::marketView" belongs to 1.234.
const marketOfWindowLabel = (label: string): string => (label.split(':', 1)[0] ?? '').replace('_', '.');

export function sweepDeadAndOrphanKeys(page: PageContext): number {
  const storage = page.env.local();
  let removed = LEGACY_PER_MARKET_KEYS.filter((key) => removeLocal(storage, key)).length;
  const definitions = readJsonRecord(storage, MARKET_DEFINITIONS_KEY);
  const live = new Set(Object.keys(definitions ?? {}));
  if (live.size === 0) return removed;
  const perMarketKeys: string[] = [];
  const orphans: string[] = [];
  for (const key of storageKeys(storage)) {
    if (key.startsWith(LADDER_ORDER_PREFIX)) {
      perMarketKeys.push(key);
      if (!live.has(key.slice(LADDER_ORDER_PREFIX.length))) orphans.push(key);
    } else if (key.startsWith(WINDOW_COLLAPSE_PREFIX) && key.includes(':::')) {
      perMarketKeys.push(key);
      if (!live.has(marketOfWindowLabel(key.slice(WINDOW_COLLAPSE_PREFIX.length)))) orphans.push(key);
    }
  }
  // Few live markets beside many orphans looks like a lost definitions map, not stale keys.
  if (orphans.length >= ORPHAN_SWEEP_FLOOR && live.size < ORPHAN_SWEEP_FLOOR) {
    page.env.log(
      'storage-orphan-sweep-declined',
      `orphans=${orphans.length} live=${live.size} perMarketKeys=${perMarketKeys.length}`,
    );
    return removed;
  }
  for (const key of orphans) storage.removeItem(key);
  removed += orphans.length;
  void removeSharedKvKeys(page, orphans);
  return removed;
}

export function compactPerMarketMaps(page: PageContext): number {
  const storage = page.env.local();
  let rewritten = 0;
  const definitions = readJsonRecord(storage, MARKET_DEFINITIONS_KEY);
  if (definitions && replaceStoredValue(storage, MARKET_DEFINITIONS_KEY, compactMarketDefinitions(definitions))) rewritten += 1;
  const overrides = readJsonRecord(storage, RUNNER_OVERRIDES_KEY);
  if (overrides && replaceStoredValue(storage, RUNNER_OVERRIDES_KEY, dropEmptyOverrides(overrides))) rewritten += 1;
  return rewritten;
}

const keepMarkets = (map: Record<string, unknown>, kept: ReadonlySet<string>) =>
  Object.fromEntries(Object.entries(map).filter(([key]) => kept.has(marketIdOfKey(key))));

export function trimOldestMarkets(page: PageContext): number {
  const storage = page.env.local();
  const definitions = readJsonRecord(storage, MARKET_DEFINITIONS_KEY);
  const markets = Object.keys(definitions ?? {});
  if (!definitions || markets.length <= PER_MARKET_CAP) return 0;
  const dropped = markets.slice(0, markets.length - PER_MARKET_CAP);
  const kept = new Set(markets.slice(-PER_MARKET_CAP));
  replaceStoredValue(storage, MARKET_DEFINITIONS_KEY, keepMarkets(definitions, kept));
  for (const key of [SELECTED_STAKE_KEY, RUNNER_OVERRIDES_KEY]) {
    const map = readJsonRecord(storage, key);
    if (map) replaceStoredValue(storage, key, keepMarkets(map, kept));
  }
  const ladderKeys = dropped.map(perMarketKey).filter((key) => removeLocal(storage, key));
  void removeSharedKvKeys(page, ladderKeys);
  return dropped.length;
}

export const RELIEF_STAGES: readonly ReliefStage[] = [
  { name: 'logos-cache', lossy: false, run: dropLogosCache },
  { name: 'dead-and-orphan-keys', lossy: false, run: sweepDeadAndOrphanKeys },
  { name: 'compact-per-market-maps', lossy: false, run: compactPerMarketMaps },
  { name: 'trim-oldest-markets', lossy: true, run: trimOldestMarkets },
];
