// The one entry by which trading events sound: the settings say whether, what and how loud.

type PlayerName = 'marketSuspended' | 'marketGoesLive' | 'marketCloses' | 'betIsPlaced' | 'betIsMatched' | 'betIsCancelled';

export type SoundPlayer = (soundFile: string, volume?: number) => void;
export type EventSoundService = Partial<Record<PlayerName, SoundPlayer>>;

const PLAYERS: Readonly<Record<string, PlayerName>> = {
  onMarketSuspended: 'marketSuspended',
  onMarketLive: 'marketGoesLive',
  onMarketClosed: 'marketCloses',
  onBetPlaced: 'betIsPlaced',
  onBetMatched: 'betIsMatched',
  onBetPartiallyMatched: 'betIsMatched',
  onBetCancelled: 'betIsCancelled',
};

const CUSTOM_SOUND = /^[0-9a-f]{16}\.(?:mp3|wav|m4a|flac)$/;

/** A user sound's address; anything else plays the event's own sound. */
export function soundValueToUrl(value: unknown): string {
  const text = typeof value === 'string' ? value : '';
  if (!text.startsWith('custom:')) return '';
  const rest = text.slice('custom:'.length);
  return CUSTOM_SOUND.test(rest) ? `qxsound://localhost/${rest}` : '';
}

interface EventEntry {
  readonly on?: boolean;
  readonly sound?: unknown;
  readonly volume?: number;
}

/** True when a sound was started; never throws. */
export function playEventSound({
  event,
  settings,
  soundService,
}: {
  event: string;
  settings: unknown;
  soundService: EventSoundService | null | undefined;
}): boolean {
  try {
    const sound = (settings as { sound?: Record<string, unknown> } | null | undefined)?.sound;
    if (!sound || sound.active !== true) return false;
    const entry = sound[event] as EventEntry | undefined;
    if (!entry || entry.on !== true) return false;
    const name = Object.hasOwn(PLAYERS, event) ? PLAYERS[event] : undefined;
    const player = name ? soundService?.[name] : undefined;
    if (typeof player !== 'function') return false;
    player(soundValueToUrl(entry.sound), entry.volume);
    return true;
  } catch {
    return false;
  }
}
