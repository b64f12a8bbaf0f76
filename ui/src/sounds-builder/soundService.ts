import { builtInSoundUrls, PLAYER_NAMES, EVENT_PLAYERS, toLibraryVolume, type PlayerName } from './catalogue';

/** What the service needs of the audio library's player (howler's Howl). */
export interface SoundPlayer {
  volume(volume: number): unknown;
  play(): unknown;
}
export interface SoundPlayerOptions {
  src: string[];
  preload: boolean;
  html5: boolean;
  volume: number;
  onloaderror: () => void;
  onplayerror: () => void;
}
export type SoundLibrary = new (options: SoundPlayerOptions) => SoundPlayer;

type PlayerFunction = (soundFile?: string, volume?: number) => void;

export type SoundService = Readonly<
  Record<PlayerName, PlayerFunction> & {
    play: (url: string, volume?: number, onFail?: () => void) => void;
    preload: (settings?: unknown) => void;
  }
>;

interface SoundSettings {
  active?: unknown;
  [event: string]: unknown;
}

function soundSettingsOf(settings: unknown): SoundSettings | undefined {
  if (typeof settings !== 'object' || settings === null) return undefined;
  const sound = (settings as { sound?: unknown }).sound;
  return typeof sound === 'object' && sound !== null ? (sound as SoundSettings) : {};
}

/** The player functions the settings will call: all with no settings, none while sounds are off. */
export function playersNeeded(settings: unknown): PlayerName[] {
  const sound = soundSettingsOf(settings);
  if (!sound) return [...PLAYER_NAMES];
  if (sound.active === false) return [];
  const needed = new Set<PlayerName>();
  for (const [event, player] of Object.entries(EVENT_PLAYERS)) {
    const entry = sound[event] as { on?: unknown } | undefined;
    if (entry?.on === true) needed.add(player);
  }
  return PLAYER_NAMES.filter((name) => needed.has(name));
}

/**
 * One window's sound player: default players made on first need and kept, URL players made per
 * URL. It makes none until asked: `preload` makes those the settings will call.
 */
export function createSoundService({ soundLibrary }: { soundLibrary: SoundLibrary }): SoundService {
  const defaults = new Map<PlayerName, SoundPlayer>();
  const byUrl = new Map<string, SoundPlayer>();
  const fallbacks = new Map<string, () => void>();

  const silent = () => undefined;
  const defaultPlayer = (name: PlayerName): SoundPlayer => {
    let player = defaults.get(name);
    if (!player) {
      player = new soundLibrary({
        src: [builtInSoundUrls[name]], preload: true, html5: true, volume: toLibraryVolume(undefined),
        onloaderror: silent, onplayerror: silent,
      });
      defaults.set(name, player);
    }
    return player;
  };

  const play = (url: string, volume?: number, onFail?: () => void) => {
    if (onFail) fallbacks.set(url, onFail);
    else fallbacks.delete(url);
    let player = byUrl.get(url);
    if (!player) {
      const made = new soundLibrary({
        src: [url], preload: true, html5: true, volume: toLibraryVolume(volume),
        onloaderror: () => {
          // The next play loads it again: a sound stored later is heard then.
          if (byUrl.get(url) === made) byUrl.delete(url);
          fallbacks.get(url)?.();
        },
        onplayerror: () => fallbacks.get(url)?.(),
      });
      player = made;
      byUrl.set(url, player);
    }
    player.volume(toLibraryVolume(volume));
    player.play();
  };

  const playerFunction = (name: PlayerName): PlayerFunction => (soundFile, volume) => {
    if (soundFile && soundFile !== builtInSoundUrls[name]) {
      play(soundFile, volume, () => {
        const fallback = defaultPlayer(name);
        fallback.volume(toLibraryVolume(volume));
        fallback.play();
      });
      return;
    }
    const player = defaultPlayer(name);
    player.volume(toLibraryVolume(volume));
    player.play();
  };

  const preload = (current?: unknown) => {
    for (const name of playersNeeded(current)) defaultPlayer(name);
  };

  return Object.freeze({
    play,
    preload,
    ...(Object.fromEntries(PLAYER_NAMES.map((name) => [name, playerFunction(name)])) as Record<PlayerName, PlayerFunction>),
  });
}
