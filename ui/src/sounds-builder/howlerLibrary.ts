import { deferredLibrary } from './deferredLibrary';
import type { SoundLibrary } from './soundService';

/**
 * The audio library's player type, as the sound service makes its players. Howler probes the
 * audio back end's codecs as its module runs, so the module is fetched with the first player,
 * not with the page. Every player is an HTML5 one, so the library is kept from making its
 * AudioContext: that would only render silence, on two threads of the web process waking every
 * few milliseconds, until the library suspends it thirty seconds after the last sound.
 */
export const howlerLibrary: SoundLibrary = deferredLibrary(() =>
  import('howler').then(({ Howl, Howler }) => {
    Howler.usingWebAudio = false;
    return Howl as unknown as SoundLibrary;
  }),
);
