import { readSharedKv, writeStorage } from '../../storage';

/** Where window sizes are kept between runs. */
export interface SizeStore {
  read(key: string): Promise<unknown>;
  write(key: string, value: unknown): void;
}

/** Sizes in the native shared store, which outlives a window's own local storage. */
export const sharedSizeStore: SizeStore = {
  read: (key) => readSharedKv(key, null),
  write: (key, value) => writeStorage(key, value),
};
