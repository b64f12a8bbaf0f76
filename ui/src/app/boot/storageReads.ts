/** The keys a page read from one storage, each with the value it held when the watch began. */
export interface StorageReads {
  /** Each key read so far, with its value as the page found it before any of its own writes. */
  inputs(): (readonly [string, string | null])[];
  /** Puts the storage's methods back; the reads made so far stay readable. */
  stop(): void;
}

/**
 * Watches which keys of `storage` the page reads. What the page shows at start-up depends on
 * those keys alone, so their values decide whether a stored frame of an earlier start still
 * holds. The methods are watched on the prototype, as a storage object's own properties are its
 * items.
 */
export function watchStorageReads(storage: Storage): StorageReads {
  const prototype = Object.getPrototypeOf(storage) as Storage;
  const { getItem, setItem, removeItem, clear } = prototype;
  const read = new Set<string>();
  const before = new Map<string, string | null>();
  const keepBefore = (key: string) => {
    if (!before.has(key)) before.set(key, getItem.call(storage, key));
  };

  prototype.getItem = function (this: Storage, key: string) {
    if (this === storage) read.add(String(key));
    return getItem.call(this, key);
  };
  prototype.setItem = function (this: Storage, key: string, value: string) {
    if (this === storage) keepBefore(String(key));
    setItem.call(this, key, value);
  };
  prototype.removeItem = function (this: Storage, key: string) {
    if (this === storage) keepBefore(String(key));
    removeItem.call(this, key);
  };
  prototype.clear = function (this: Storage) {
    if (this === storage) for (let i = 0; i < storage.length; i += 1) keepBefore(storage.key(i) as string);
    clear.call(this);
  };

  let stopped = false;
  return {
    inputs: () =>
      [...read].sort().map((key) => [key, before.has(key) ? (before.get(key) as string | null) : getItem.call(storage, key)] as const),
    stop: () => {
      if (stopped) return;
      stopped = true;
      Object.assign(prototype, { getItem, setItem, removeItem, clear });
    },
  };
}
