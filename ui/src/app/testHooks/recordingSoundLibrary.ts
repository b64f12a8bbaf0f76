import type { SoundLibrary, SoundPlayerOptions } from '../../sounds-builder';

export interface SoundEventRecord {
  readonly src: string;
  readonly event: 'play' | 'end' | 'loaderror' | 'playerror';
}

function record(src: string, event: SoundEventRecord['event']) {
  const hooks = (window.__KELVARIN_TEST__ ??= {});
  (hooks.sounds ??= []).push({ src, event });
}

/** Test builds: the audio library with every play, end and failure of its players written down for WebDriver. */
export function recordingSoundLibrary(library: SoundLibrary): SoundLibrary {
  return class RecordingPlayer extends (library as unknown as new (options: object) => { play(): unknown; volume(v: number): unknown }) {
    constructor(options: SoundPlayerOptions) {
      const src = options.src[0] ?? '';
      super({
        ...options,
        onend: () => record(src, 'end'),
        onplay: () => record(src, 'play'),
        onloaderror: () => {
          record(src, 'loaderror');
          options.onloaderror();
        },
        onplayerror: () => {
          record(src, 'playerror');
          options.onplayerror();
        },
      });
    }
  } as unknown as SoundLibrary;
}
