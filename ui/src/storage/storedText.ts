/** How a value sits in local storage: text as itself, anything else as JSON; null means no entry. */
export function toStoredText(value: unknown): string | null {
  if (value === null || value === undefined) return null;
  if (typeof value === 'string') return value;
  try {
    return JSON.stringify(value) ?? null;
  } catch {
    return null;
  }
}

/** JSON when the text parses, else the raw text, so "1" reads back as the number 1. */
export function fromStoredText(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return text;
  }
}

export const updatedAtKey = (key: string): string => `${key}::__updatedAt`;

// Latin-1 text takes one byte a character in the engine's storage, anything wider two.
const textBytes = (text: string): number => {
  for (let i = 0; i < text.length; i += 1) if (text.charCodeAt(i) > 255) return text.length * 2;
  return text.length;
};

export function estimateStorageBytes(storage: Storage): number {
  let total = 0;
  for (let i = 0; i < storage.length; i += 1) {
    const key = storage.key(i);
    if (key === null) continue;
    total += textBytes(key) + textBytes(storage.getItem(key) ?? '');
  }
  return total;
}

export function storageKeys(storage: Storage): string[] {
  const keys: string[] = [];
  for (let i = 0; i < storage.length; i += 1) {
    const key = storage.key(i);
    if (key !== null) keys.push(key);
  }
  return keys;
}

/** A storage write that ran out of quota, as the engines name it. */
export function quotaErrorOf(error: unknown): boolean {
  const { name, code } = (error ?? {}) as { name?: unknown; code?: unknown };
  return name === 'QuotaExceededError' || name === 'NS_ERROR_DOM_QUOTA_REACHED' || code === 22 || code === 1014;
}
