/** Where window sizes are kept between runs. */
export interface SizeStore {
  read(key: string): Promise<unknown>;
  write(key: string, value: unknown): void;
}

/** Sizes in this window's local storage, as JSON. */
export const localSizeStore: SizeStore = {
  read: async (key) => {
    const text = localStorage.getItem(key);
    return text === null ? null : JSON.parse(text);
  },
  write: (key, value) => localStorage.setItem(key, JSON.stringify(value)),
};
