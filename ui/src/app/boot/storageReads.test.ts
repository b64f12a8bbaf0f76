import { afterEach, describe, expect, it } from 'vitest';
import { watchStorageReads, type StorageReads } from './storageReads';

describe('watchStorageReads', () => {
  let watch: StorageReads | null = null;
  afterEach(() => {
    watch?.stop();
    localStorage.clear();
    sessionStorage.clear();
  });

  it('gives each key read with its value from before the page wrote it', () => {
    localStorage.setItem('theme', 'dark');
    localStorage.setItem('language', 'en');
    localStorage.setItem('unread', 'x');
    watch = watchStorageReads(localStorage);
    localStorage.setItem('theme', 'light');
    expect(localStorage.getItem('theme')).toBe('light');
    expect(localStorage.getItem('language')).toBe('en');
    localStorage.removeItem('language');
    expect(localStorage.getItem('missing')).toBeNull();
    localStorage.setItem('written', 'only');
    sessionStorage.getItem('session-only');
    expect(watch.inputs()).toEqual([['language', 'en'], ['missing', null], ['theme', 'dark']]);
  });

  it('keeps the values a clear removed, and puts the methods back when stopped', () => {
    const { getItem } = Storage.prototype;
    localStorage.setItem('core', 'signed-out');
    watch = watchStorageReads(localStorage);
    localStorage.clear();
    localStorage.getItem('core');
    watch.stop();
    localStorage.getItem('after-stop');
    expect(watch.inputs()).toEqual([['core', 'signed-out']]);
    expect(Storage.prototype.getItem).toBe(getItem);
  });
});
