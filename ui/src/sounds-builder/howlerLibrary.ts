import { Howl } from 'howler';
import type { SoundLibrary } from './soundService';

/** The audio library's player type, as the sound service makes its players. */
export const howlerLibrary: SoundLibrary = Howl as unknown as SoundLibrary;
