import { EVENT_PLAYERS, soundValueToUrl } from './catalogue';

interface EventSoundEntry {
  on?: unknown;
  sound?: unknown;
  volume?: unknown;
}

/** Anything with the service's player functions. */
export type EventSoundPlayers = Partial<Record<string, unknown>>;

/** What callers hand over to play event sounds: the window's sound service, or any object with its players. */
export type EventSoundService = EventSoundPlayers;

/** Plays the sound the settings give an event; true when one was started. Never throws. */
export function playEventSound({ event, settings, soundService }: { event: string; settings: unknown; soundService: unknown }): boolean {
  try {
    const sound = (settings as { sound?: Record<string, unknown> } | null | undefined)?.sound;
    if (!sound || sound.active !== true) return false;
    const entry = sound[event] as EventSoundEntry | undefined;
    if (!entry || typeof entry !== 'object' || entry.on !== true) return false;
    if (!Object.hasOwn(EVENT_PLAYERS, event)) return false;
    const player = (soundService as EventSoundPlayers | null | undefined)?.[EVENT_PLAYERS[event]!];
    if (typeof player !== 'function') return false;
    const volume = typeof entry.volume === 'number' ? entry.volume : undefined;
    (player as (soundFile: string, volume?: number) => void)(soundValueToUrl(entry.sound), volume);
    return true;
  } catch {
    return false;
  }
}
