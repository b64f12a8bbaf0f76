import { GUARDED_MIRROR_KEYS, HOOK_OWNED_KEYS, isWindowLabel } from './keys';

export interface IncomingUpdate {
  readonly key: string;
  readonly value: unknown;
  readonly updatedAt: number | null;
}

function recordOf(payload: unknown): Record<string, unknown> | null {
  return payload !== null && typeof payload === 'object' && !Array.isArray(payload) ? (payload as Record<string, unknown>) : null;
}

const positiveTime = (value: unknown): number | null =>
  typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null;

/**
 * An update this window may take, or null. The sender is the label the shell stamped on the
 * event, never the payload's own claim: only the program's trusted windows may change another
 * window's storage.
 */
export function acceptedUpdate(
  payload: unknown,
  sourceLabel: string | null,
  ownLabel: string,
  byHook = false,
): IncomingUpdate | null {
  const record = recordOf(payload);
  const key = record?.key;
  if (typeof key !== 'string' || !key) return null;
  if (!isWindowLabel(sourceLabel) || sourceLabel === ownLabel) return null;
  // Hook-owned keys travel only between their hooks, and "main" keeps its own.
  if (HOOK_OWNED_KEYS.has(key) && (!byHook || ownLabel === 'main')) return null;
  // "main" owns the login state: windows share one local storage, so taking another market
  // window's copy would overwrite main's. "main" itself never takes them.
  if (GUARDED_MIRROR_KEYS.has(key) && sourceLabel !== 'main') return null;
  return { key, value: record?.value ?? null, updatedAt: positiveTime(record?.updatedAt) };
}

/** The key another window asks for, or null when the request is not one to answer. */
export function requestedKey(payload: unknown, sourceLabel: string | null, ownLabel: string, byHook = false): string | null {
  const key = recordOf(payload)?.key;
  if (typeof key !== 'string' || !key) return null;
  if (sourceLabel === null || sourceLabel === ownLabel) return null;
  return HOOK_OWNED_KEYS.has(key) && !byHook ? null : key;
}
