import type { CustomSoundErrorCode } from './customSounds';

/** The toast text of a failed add; the storage text when the code has none. */
export function customSoundErrorText(t: (key: string) => string, code: CustomSoundErrorCode | undefined): string {
  return t(`settings.customSounds.${code ?? 'errorStorage'}`);
}
