import { GUARDED_MIRROR_KEYS, isWindowLabel, STORAGE_UPDATE_EVENT } from './keys';
import type { PageContext } from './pageContext';

export interface MirrorPayload {
  readonly key: string;
  readonly value: unknown;
  readonly sourceWindow: string;
  readonly updatedAt?: number;
}

/** Guarded keys go window by window to trusted labels only, never as a broadcast. */
export async function broadcastMirrorUpdate(page: PageContext, key: string, payload: MirrorPayload): Promise<void> {
  const { env } = page;
  if (!GUARDED_MIRROR_KEYS.has(key)) {
    await env.emit(STORAGE_UPDATE_EVENT, payload).catch(() => undefined);
    return;
  }
  const labels = await env.windowLabels().catch(() => [] as string[]);
  await Promise.all(
    labels.filter(isWindowLabel).map((label) => env.emitTo(label, STORAGE_UPDATE_EVENT, payload).catch(() => undefined)),
  );
}

export async function sendMirrorUpdateTo(page: PageContext, label: string, key: string, payload: MirrorPayload): Promise<void> {
  if (!label) return;
  if (GUARDED_MIRROR_KEYS.has(key) && !isWindowLabel(label)) return;
  await page.env.emitTo(label, STORAGE_UPDATE_EVENT, payload).catch(() => undefined);
}
