import { updatedAtKey } from '../storedText';

export const RESET_MARKER_KEY = '__qx_v2_first_run_reset__';
export const RESET_MARKER_VALUE = 'v0.4.0-1';

// "core" holds the session token and the jurisdiction that older versions kept as
// "exchangeToken" and "exchange"; keeping it keeps the user logged in across the reset.
export const RESET_PRESERVED_KEYS = [
  'rememberUser', 'exchangeToken', 'exchange', 'core', 'acceptedTiC', 'acceptedEulaVersion', 'i18nextLng',
  'crashScreenshotEnabled', '__qx_cross_window_storage_mirror__',
] as const;

export interface ResetDiagnostics {
  readonly appliedAt: number;
  readonly preservedKeys: string[];
  readonly wipedKeys: string[];
  readonly wipedCount: number;
}

declare global {
  interface Window {
    __QX_V2_RESET_DIAG__?: ResetDiagnostics;
  }
}

/** Clears the storage layout of older major versions once, keeping login, terms and language. */
export function runV2FirstRunReset(storage: Storage, now = Date.now()): boolean {
  try {
    if (storage.getItem(RESET_MARKER_KEY) === RESET_MARKER_VALUE) return false;
    const keep = new Set(RESET_PRESERVED_KEYS.flatMap((key) => [key, updatedAtKey(key)]));
    const kept: [string, string][] = [];
    const wipedKeys: string[] = [];
    for (let i = 0; i < storage.length; i += 1) {
      const key = storage.key(i);
      if (key === null || key === RESET_MARKER_KEY) continue;
      if (keep.has(key)) kept.push([key, storage.getItem(key) ?? '']);
      else wipedKeys.push(key);
    }
    storage.clear();
    for (const [key, value] of kept) storage.setItem(key, value);
    storage.setItem(RESET_MARKER_KEY, RESET_MARKER_VALUE);
    window.__QX_V2_RESET_DIAG__ = { appliedAt: now, preservedKeys: kept.map(([key]) => key), wipedKeys, wipedCount: wipedKeys.length };
    return true;
  } catch (error) {
    console.warn('[v2-first-run-reset] failed:', error);
    return false;
  }
}
