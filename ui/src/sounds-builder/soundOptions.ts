import { BUILT_IN_SOUNDS, CUSTOM_SOUND_PREFIX } from './catalogue';
import type { CustomSound } from './customSounds';

export const ADD_CUSTOM_SOUND = 'add-custom-sound';

export interface SoundOption {
  readonly value: string;
  readonly label: string;
  readonly header?: boolean;
  readonly action?: boolean;
}

/** The options of an event's sound picker: Default, the user's sounds, the built-in ones, then the add action. */
export function soundPickerOptions(
  sounds: readonly CustomSound[],
  t: (key: string) => string,
): SoundOption[] {
  const [defaultSound, ...builtIn] = BUILT_IN_SOUNDS;
  const options: SoundOption[] = [{ value: defaultSound!.value, label: defaultSound!.label }];
  if (sounds.length > 0) {
    options.push({ value: '#my-sounds', label: t('settings.customSounds.groupCustom'), header: true });
    for (const sound of sounds) options.push({ value: sound.key, label: sound.name });
  }
  options.push({ value: '#built-in', label: t('settings.customSounds.groupBuiltIn'), header: true });
  for (const sound of builtIn) options.push({ value: sound.value, label: sound.label });
  options.push({ value: ADD_CUSTOM_SOUND, label: t('settings.customSounds.addInline'), action: true });
  return options;
}

/** What the picker shows for a stored value: its option, "Sound unavailable" for a user sound that has gone, else Default. */
export function shownSoundOption(options: readonly SoundOption[], value: unknown, t: (key: string) => string): SoundOption {
  const text = typeof value === 'string' ? value : '';
  const found = options.find((option) => !option.header && !option.action && option.value === text);
  if (found) return found;
  if (text.startsWith(CUSTOM_SOUND_PREFIX)) return { value: text, label: t('settings.customSounds.missingShort') };
  return options[0]!;
}

/** The events among `events` whose sound is `key`. */
export function eventsUsingSound(settings: unknown, key: string, events: readonly string[]): string[] {
  const sound = (settings as { sound?: Record<string, { sound?: unknown } | undefined> } | null)?.sound;
  return events.filter((event) => sound?.[event]?.sound === key);
}

/** A stored size as the manager shows it: MB with one decimal from 1 MiB, else whole KB. */
export function formatSoundSize(bytes: number): string {
  return bytes >= 1048576 ? `${(bytes / 1048576).toFixed(1)} MB` : `${Math.round(bytes / 1024)} KB`;
}
