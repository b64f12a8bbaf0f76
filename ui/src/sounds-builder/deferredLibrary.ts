import type { SoundLibrary, SoundPlayer, SoundPlayerOptions } from './soundService';

/**
 * An audio library loaded when its first player is made. Each player takes volume and play
 * calls at once and hands them, in order, to the real player when the library has come; a
 * library that cannot load fails each player's load.
 */
export function deferredLibrary(load: () => Promise<SoundLibrary>): SoundLibrary {
  let loading: Promise<SoundLibrary> | null = null;
  return class DeferredPlayer implements SoundPlayer {
    private player: SoundPlayer | null = null;
    private readonly waiting: Array<(player: SoundPlayer) => unknown> = [];

    constructor(options: SoundPlayerOptions) {
      loading ??= load();
      loading.then(
        (Library) => {
          const player = new Library(options);
          this.player = player;
          for (const call of this.waiting.splice(0)) call(player);
        },
        (error: unknown) => {
          console.error('the audio library could not load', error);
          this.waiting.length = 0;
          options.onloaderror();
        },
      );
    }

    volume(volume: number): unknown {
      if (this.player) return this.player.volume(volume);
      this.waiting.push((player) => player.volume(volume));
      return undefined;
    }

    play(): unknown {
      if (this.player) return this.player.play();
      this.waiting.push((player) => player.play());
      return undefined;
    }
  };
}
