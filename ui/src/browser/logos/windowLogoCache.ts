import { CORE_STORAGE_KEY, readCoreState } from '../../session';
import { isWindowLabel, readStorage, removeStorage, requestCrossWindowHydration, writeStorage } from '../../storage';
import { currentWindowLabel, fetch, listen } from '../../utils';
import { feedBase } from '../feedAddress';
import { createLogoCache, type EnrichedBatch, type LogoCache, type LogoRecord } from './logoCache';

export const LOGOS_CACHE_KEY = 'kelvarin:logos-cache:v1';

async function fetchBatch(ids: readonly string[]): Promise<EnrichedBatch> {
  const core = readCoreState(readStorage<unknown>(CORE_STORAGE_KEY, null));
  const url = `${feedBase(core.exchange)}/mapping/enriched-batch?${new URLSearchParams({ eventIds: ids.join(',') }).toString()}`;
  const response = await fetch<EnrichedBatch>(url, { method: 'GET', headers: { Accept: 'application/json' } });
  if (!response?.ok) throw new Error(`enriched batch ${response?.status ?? 0}`);
  return response.data ?? {};
}

let instance: LogoCache | null = null;

/** This window's logo cache, started on first use: durable copy read, other windows asked and heard. */
export function windowLogoCache(): LogoCache {
  if (instance) return instance;
  const cache = createLogoCache({
    fetchBatch,
    now: Date.now,
    schedule: (ms, run) => {
      const id = setTimeout(run, ms);
      return () => clearTimeout(id);
    },
    readDurable: () => {
      const value = readStorage<unknown>(LOGOS_CACHE_KEY, null);
      if (value === null) return null;
      return typeof value === 'string' ? value : JSON.stringify(value);
    },
    writeDurable: (value) => void writeStorage(LOGOS_CACHE_KEY, value),
    removeDurable: () => void removeStorage(LOGOS_CACHE_KEY),
  });
  instance = cache;
  cache.loadDurable();
  void requestCrossWindowHydration([LOGOS_CACHE_KEY]);
  const own = currentWindowLabel();
  // Only the program's own other windows may refresh this window's copy.
  void listen<{ key?: unknown }>('local-storage-update', (event) => {
    if (event.source === own || !isWindowLabel(event.source)) return;
    if (event.payload?.key === LOGOS_CACHE_KEY) cache.loadDurable();
  });
  return cache;
}

/** One event's logo record, or null when the feed has none. */
export const lookUpTeamLogos = (eventId: string): Promise<LogoRecord | null> => windowLogoCache().lookup(eventId);
