import { describe, expect, it, vi } from 'vitest';
import { deferredLibrary } from './deferredLibrary';
import type { SoundLibrary, SoundPlayerOptions } from './soundService';

function options(src: string, log: string[]): SoundPlayerOptions {
  return { src: [src], preload: true, html5: true, volume: 1, onloaderror: () => log.push(`loaderror ${src}`), onplayerror: () => undefined };
}

/** A library whose players write down what they are told. */
function recordingLibrary(log: string[]): SoundLibrary {
  return class {
    private readonly src: string;
    constructor(made: SoundPlayerOptions) {
      this.src = made.src[0]!;
      log.push(`new ${this.src}`);
    }
    volume(volume: number) {
      log.push(`volume ${this.src} ${volume}`);
    }
    play() {
      log.push(`play ${this.src}`);
    }
  };
}

describe('deferredLibrary', () => {
  it('loads once, on the first player, and replays each player\'s calls in order', async () => {
    const log: string[] = [];
    let arrive: (library: SoundLibrary) => void = () => undefined;
    const load = vi.fn(() => new Promise<SoundLibrary>((resolve) => (arrive = resolve)));
    const Library = deferredLibrary(load);
    expect(load).not.toHaveBeenCalled();
    const a = new Library(options('a', log));
    const b = new Library(options('b', log));
    a.volume(0.5);
    a.play();
    b.play();
    expect(log).toEqual([]);
    arrive(recordingLibrary(log));
    await vi.waitFor(() => expect(log).toHaveLength(5));
    expect(log).toEqual(['new a', 'volume a 0.5', 'play a', 'new b', 'play b']);
    a.play();
    expect(log.at(-1)).toBe('play a');
    new Library(options('c', log));
    await vi.waitFor(() => expect(log.at(-1)).toBe('new c'));
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('fails each player\'s load when the library cannot load', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const log: string[] = [];
    const Library = deferredLibrary(() => Promise.reject(new Error('offline')));
    new Library(options('a', log)).play();
    new Library(options('b', log));
    await vi.waitFor(() => expect(log).toEqual(['loaderror a', 'loaderror b']));
    vi.restoreAllMocks();
  });
});
