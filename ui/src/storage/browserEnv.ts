import { toast } from 'react-toastify';
import { i18n } from '../locales/i18n';
import { currentWindowLabel, emit, emitTo, invoke, listen, logConnEvent } from '../utils';
import type { StorageEnv } from './storageEnv';

let cachedLabel: string | undefined;

export function getOwnWindowLabel(): string {
  cachedLabel ??= currentWindowLabel() ?? 'unknown';
  return cachedLabel;
}

const STORAGE_FULL_TEXT =
  'Kelvarin ran out of space for saved settings and cleared old per-market layouts to recover.';

/** The real page: its local storage, the shell's events and commands. */
export const browserEnv: StorageEnv = {
  local: () => window.localStorage,
  ownLabel: getOwnWindowLabel,
  emit,
  emitTo,
  listen: (event, handler) => listen(event, (e) => handler(e.payload, e.source)),
  windowLabels: async () => {
    const labels = await invoke<unknown>('plugin:window|get_all_windows');
    return Array.isArray(labels) ? labels.filter((label): label is string => typeof label === 'string') : [];
  },
  invoke: (command, args) => invoke(command, args),
  log: logConnEvent,
  warnStorageFull: () =>
    toast.warn(String(i18n.t('storagePressure.full', { defaultValue: STORAGE_FULL_TEXT })), { autoClose: 8000 }),
  now: () => Date.now(),
};
