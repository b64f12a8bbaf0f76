// The built-in sounds, the encoding of a sound choice in the settings and the events that sound.
import chimeUrl from './assets/chime.wav';
import dingUrl from './assets/ding.wav';
import dingDongUrl from './assets/ding-dong.wav';
import marimbaUrl from './assets/marimba.wav';
import popUrl from './assets/pop.wav';
import alertUrl from './assets/alert.wav';
import betMatchedUrl from './assets/bet-matched.wav';
import betPlacedUrl from './assets/bet-placed.wav';
import marketLiveUrl from './assets/market-live.wav';
import marketSuspendedUrl from './assets/market-suspended.wav';
import marketClosedUrl from './assets/market-closed.wav';
import cancel1Url from './assets/cancel-1.wav';
import cancel2Url from './assets/cancel-2.wav';
import cancel3Url from './assets/cancel-3.wav';
import cancel4Url from './assets/cancel-4.wav';

/** A player function of the sound service. */
export type PlayerName = 'marketGoesLive' | 'marketSuspended' | 'marketCloses' | 'betIsPlaced' | 'betIsMatched' | 'betIsCancelled';

export const PLAYER_NAMES: readonly PlayerName[] = Object.freeze([
  'marketGoesLive', 'marketSuspended', 'marketCloses', 'betIsPlaced', 'betIsMatched', 'betIsCancelled',
]);

export const CUSTOM_SOUND_PREFIX = 'custom:';
export const DEFAULT_SOUND_VOLUME = 0.15;

const ASSET_URLS: Readonly<Record<string, string>> = Object.freeze({
  'chime': chimeUrl,
  'ding': dingUrl,
  'ding-dong': dingDongUrl,
  'marimba': marimbaUrl,
  'pop': popUrl,
  'alert': alertUrl,
  'bet-matched': betMatchedUrl,
  'bet-placed': betPlacedUrl,
  'market-live': marketLiveUrl,
  'market-suspended': marketSuspendedUrl,
  'market-closed': marketClosedUrl,
  'cancel-1': cancel1Url,
  'cancel-2': cancel2Url,
  'cancel-3': cancel3Url,
  'cancel-4': cancel4Url,
});
const assetUrl = (value: string): string => ASSET_URLS[value]!;

/** The built-in sounds in display order; the first, the empty value, is the event's own default. */
export const BUILT_IN_SOUNDS: readonly { readonly value: string; readonly label: string; readonly url: string }[] = Object.freeze(
  [
    ['', 'Default'],
    ['chime', 'Chime'],
    ['ding', 'Ding'],
    ['ding-dong', 'Ding-dong'],
    ['marimba', 'Marimba'],
    ['pop', 'Pop'],
    ['alert', 'Alert'],
    ['bet-matched', 'Bet matched'],
    ['bet-placed', 'Bet placed'],
    ['market-live', 'Market live'],
    ['market-suspended', 'Market suspended'],
    ['market-closed', 'Market closed'],
    ['cancel-1', 'Cancel 1'],
    ['cancel-2', 'Cancel 2'],
    ['cancel-3', 'Cancel 3'],
    ['cancel-4', 'Cancel 4'],
  ].map(([value, label]) => Object.freeze({ value: value!, label: label!, url: value ? assetUrl(value) : '' })),
);

/** The default sound of each player function. */
export const builtInSoundUrls: Readonly<Record<PlayerName, string>> = Object.freeze({
  marketGoesLive: assetUrl('market-live'),
  marketSuspended: assetUrl('market-suspended'),
  marketCloses: assetUrl('market-closed'),
  betIsPlaced: assetUrl('bet-placed'),
  betIsMatched: assetUrl('bet-matched'),
  betIsCancelled: assetUrl('cancel-1'),
});

/** The events of the settings that sound, in the order the settings show them, with their players. */
export const SOUND_EVENT_PLAYERS: Readonly<Record<string, PlayerName>> = Object.freeze({
  onMarketSuspended: 'marketSuspended',
  onMarketLive: 'marketGoesLive',
  onMarketClosed: 'marketCloses',
  onBetMatched: 'betIsMatched',
  onBetPartiallyMatched: 'betIsMatched',
  onBetPlaced: 'betIsPlaced',
  onBetCancelled: 'betIsCancelled',
});

export const SOUND_EVENTS: readonly string[] = Object.freeze(Object.keys(SOUND_EVENT_PLAYERS));

/** Every event of the settings that can sound, the one before a market goes live included (it has no row). */
export const EVENT_PLAYERS: Readonly<Record<string, PlayerName>> = Object.freeze({
  ...SOUND_EVENT_PLAYERS,
  onBeforeMarketLive: 'marketGoesLive',
});

const CUSTOM_FILE = /^[0-9a-f]{16}\.(mp3|wav|m4a|flac)$/;

/** The shell's address of a file of our own scheme, as pages load it. */
export function customSchemeUrl(path: string): string {
  return `qxsound://localhost/${path}`;
}

/** The playable URL of a sound value; the empty text when it names nothing playable. */
export function soundValueToUrl(value: unknown): string {
  if (typeof value !== 'string') return '';
  if (value.startsWith(CUSTOM_SOUND_PREFIX)) {
    const file = value.slice(CUSTOM_SOUND_PREFIX.length);
    return CUSTOM_FILE.test(file) ? customSchemeUrl(file) : '';
  }
  return BUILT_IN_SOUNDS.find((sound) => sound.value === value)?.url ?? '';
}

/** A percentage as the audio library's 0-to-1 volume; an absent one is the default. */
export function toLibraryVolume(percent: number | undefined | null): number {
  return typeof percent === 'number' && Number.isFinite(percent) ? percent / 100 : DEFAULT_SOUND_VOLUME;
}
