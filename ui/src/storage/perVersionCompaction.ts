import { COMPACTED_FOR_KEY } from './keys';
import type { PageContext } from './pageContext';
import { compactPerMarketMaps, sweepDeadAndOrphanKeys, trimOldestMarkets } from './reliefStages';
import { estimateStorageBytes } from './storedText';

export interface CompactionReport {
  readonly beforeBytes: number;
  readonly afterBytes: number;
  readonly swept: number;
  readonly compacted: number;
  readonly trimmedMarkets: number;
}

function counted(name: string, step: () => number): number {
  try {
    return step();
  } catch (error) {
    console.warn('[crossWindowStorage] compaction step failed', name, error);
    return 0;
  }
}

/** The lossless clean-ups and the market cap, once for each app version. */
export function compactPerMarketStorage(page: PageContext, appVersion: string | null, force = false): CompactionReport | null {
  const storage = page.env.local();
  const version = appVersion || 'unknown-version';
  if (!force && storage.getItem(COMPACTED_FOR_KEY) === version) return null;
  const beforeBytes = estimateStorageBytes(storage);
  const swept = counted('sweep', () => sweepDeadAndOrphanKeys(page));
  const compacted = counted('compact', () => compactPerMarketMaps(page));
  const trimmedMarkets = counted('trim', () => trimOldestMarkets(page));
  // Measured before the version is recorded, so that marker alone never reads as a change.
  const afterBytes = estimateStorageBytes(storage);
  try {
    storage.setItem(COMPACTED_FOR_KEY, version);
  } catch (error) {
    console.warn('[crossWindowStorage] could not record the compaction', error);
  }
  if (afterBytes !== beforeBytes || swept > 0 || trimmedMarkets > 0) {
    page.env.log(
      'storage-compacted',
      `beforeBytes=${beforeBytes} afterBytes=${afterBytes} swept=${swept} compacted=${compacted} trimmedMarkets=${trimmedMarkets}`,
    );
  }
  return { beforeBytes, afterBytes, swept, compacted, trimmedMarkets };
}
