import { SOUND_EVENT_PLAYERS, soundValueToUrl } from './catalogue';
import type { SoundService } from './soundService';

export type PreviewOutcome = 'played' | 'notFound';

/**
 * Plays a settings row's choice at its volume: a value with a URL plays that URL (`onMissing`
 * when it cannot be played), the empty value the event's own default.
 */
export function previewSound(
  service: SoundService | null,
  { event, sound, volume, onMissing }: { event: string; sound: string; volume: number; onMissing: () => void },
): PreviewOutcome {
  const url = soundValueToUrl(sound);
  if (url && service) {
    service.play(url, volume, onMissing);
    return 'played';
  }
  const player = Object.hasOwn(SOUND_EVENT_PLAYERS, event) ? service?.[SOUND_EVENT_PLAYERS[event]!] : undefined;
  if (typeof player !== 'function') return 'notFound';
  player('', volume);
  return 'played';
}
