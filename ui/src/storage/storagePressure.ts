import type { PageContext } from './pageContext';
import { RELIEF_STAGES } from './reliefStages';
import { estimateStorageBytes } from './storedText';

/** "marketDefinitionsByMarket" gives "market-definitions-by-market". */
export const kebabReason = (key: string): string => key.replace(/([a-z0-9])([A-Z])/g, '$1-$2').toLowerCase();

function tryWrite(retry: () => void): boolean {
  try {
    retry();
    return true;
  } catch {
    return false;
  }
}

function warnOnce(page: PageContext): void {
  if (page.storageFullShown) return;
  page.storageFullShown = true;
  page.env.warnStorageFull();
}

/**
 * Frees local storage stage by stage, lossless first, retrying the failed write after each stage
 * that did something. Answers whether the write went through in the end.
 */
export function relieveStoragePressure(page: PageContext, retry: () => void, reason: string): boolean {
  if (page.reliefRunning) return false;
  page.reliefRunning = true;
  const storage = page.env.local();
  const beforeBytes = estimateStorageBytes(storage);
  const stages: string[] = [];
  const detail = () =>
    `reason=${kebabReason(reason)} stages=${stages.join(',') || 'none'} beforeBytes=${beforeBytes} afterBytes=${estimateStorageBytes(storage)}`;
  try {
    for (const stage of RELIEF_STAGES) {
      let changed = 0;
      try {
        changed = stage.run(page);
      } catch (error) {
        console.warn('[crossWindowStorage] relief stage failed', stage.name, error);
      }
      if (changed === 0) continue;
      stages.push(stage.name);
      if (stage.lossy) warnOnce(page);
      if (tryWrite(retry)) {
        page.env.log('storage-quota-relieved', detail());
        return true;
      }
    }
    warnOnce(page);
    page.env.log('storage-quota-exhausted', detail());
    return false;
  } finally {
    page.reliefRunning = false;
  }
}
