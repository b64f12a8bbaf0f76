// Sounds: the built-in catalogue, playback, the user's stored sounds and the sound and shortcut rows.
export {
  BUILT_IN_SOUNDS, builtInSoundUrls, CUSTOM_SOUND_PREFIX, DEFAULT_SOUND_VOLUME, EVENT_PLAYERS, PLAYER_NAMES, SOUND_EVENT_PLAYERS, SOUND_EVENTS,
  soundValueToUrl, toLibraryVolume,
} from './catalogue';
export type { PlayerName } from './catalogue';
export { playEventSound } from './playEventSound';
export { playsTradingSounds, soundEventOfAction } from './actionSounds';
export { createSoundService, playersNeeded } from './soundService';
export type { SoundLibrary, SoundPlayer, SoundPlayerOptions, SoundService } from './soundService';
export { howlerLibrary } from './howlerLibrary';
export { SoundServiceContext, useSoundService } from './SoundServiceContext';
export {
  addCustomSoundFile, CUSTOM_SOUND_ACCEPT, CUSTOM_SOUNDS_CHANGED, CustomSoundError, deleteCustomSound, listCustomSounds,
  MAX_CUSTOM_SOUND_BYTES, MAX_CUSTOM_SOUND_SECONDS,
} from './customSounds';
export type { CustomSound, CustomSoundErrorCode } from './customSounds';
export { CustomSoundsContext, CustomSoundsProvider, useCustomSounds } from './CustomSoundsProvider';
export type { CustomSoundsValue } from './CustomSoundsProvider';
export { SoundEventRow } from './SoundEventRow';
export type { SoundEventRowProps } from './SoundEventRow';
export { SoundPreviewButton } from './SoundPreviewButton';
export { CustomSoundsManager } from './CustomSoundsManager';
export { ShortcutRow } from './ShortcutRow';
export type { ShortcutRowProps } from './ShortcutRow';
export { acceptShortcutKey, clearDuplicateShortcutKey, SHORTCUT_KEY_RULE, SHORTCUT_SECTIONS, shortcutKeyLabel } from './shortcutKeys';
