export const CURRENT_EULA_VERSION = '2.0';
/** What a stored acceptance of `true` stands for. */
export const LEGACY_EULA_VERSION = '1.0';
export const ACCEPTED_EULA_KEY = 'acceptedEulaVersion';
export const LEGACY_ACCEPTANCE_KEY = 'acceptedTiC';

const VERSION_TEXT = /^\d+\.\d+$/;

/** The version a stored acceptance names: true is the legacy one; anything but "digits.digits" is none. */
export function normaliseAcceptedVersion(stored: unknown): string | null {
  if (stored === true) return LEGACY_EULA_VERSION;
  return typeof stored === 'string' && VERSION_TEXT.test(stored) ? stored : null;
}

export const acceptsCurrent = (stored: unknown): boolean => normaliseAcceptedVersion(stored) === CURRENT_EULA_VERSION;

export interface RepairedKey {
  readonly key: string;
  readonly from: string;
  readonly to: string;
}

/** Older versions stored the version as bare text ("2.0", or even "2"); the storage hook reads JSON. */
export function repairStoredEulaVersion(storage: Storage, keys: readonly string[] = [ACCEPTED_EULA_KEY]): RepairedKey[] {
  const repaired: RepairedKey[] = [];
  for (const key of keys) {
    const raw = storage.getItem(key);
    if (raw === null) continue;
    let to: string | null = null;
    if (VERSION_TEXT.test(raw)) to = raw;
    else if (/^\d+$/.test(raw) && [CURRENT_EULA_VERSION, LEGACY_EULA_VERSION].includes(`${raw}.0`)) to = `${raw}.0`;
    if (to === null) continue;
    const text = JSON.stringify(to);
    storage.setItem(key, text);
    repaired.push({ key, from: raw, to: text });
  }
  return repaired;
}
