import { deferredLibrary } from './deferredLibrary';
import type { SoundLibrary } from './soundService';

/**
 * The audio library's player type, as the sound service makes its players. Howler probes the
 * audio back end's codecs as its module runs, so the module is fetched with the first player,
 * not with the page.
 */
export const howlerLibrary: SoundLibrary = deferredLibrary(() =>
  import('howler').then((module) => module.Howl as unknown as SoundLibrary),
);
