import type { SizeStore } from '../boot/sizeStore';

/** Test builds only: while local storage holds this key, reading a saved window size fails. */
export const FAIL_SIZE_READ_KEY = 'kelvarinTestFailSizeRead';

/** The size store of a test build, whose reads an end-to-end test can make fail for real. */
export function failableSizeStore(store: SizeStore): SizeStore {
  return {
    read: async (key) => {
      if (localStorage.getItem(FAIL_SIZE_READ_KEY) !== null) throw new Error(`${key} not read: ${FAIL_SIZE_READ_KEY} is set`);
      return store.read(key);
    },
    write: (key, value) => store.write(key, value),
  };
}
