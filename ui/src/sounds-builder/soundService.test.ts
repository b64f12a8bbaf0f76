import { describe, expect, it } from 'vitest';
import { builtInSoundUrls } from './catalogue';
import { playEventSound } from './playEventSound';
import { createSoundService, playersNeeded, type SoundPlayerOptions } from './soundService';

/** A stand-in audio library that writes down what its players are told and can fail loads by URL. */
function fakeLibrary(failing = new Set<string>()) {
  const log: string[] = [];
  const players: FakePlayer[] = [];
  class FakePlayer {
    readonly src: string;
    constructor(readonly options: SoundPlayerOptions) {
      this.src = options.src[0]!;
      players.push(this);
      log.push(`new ${this.src}`);
    }
    volume(volume: number) {
      log.push(`volume ${this.src} ${volume}`);
    }
    play() {
      log.push(`play ${this.src}`);
      if (failing.has(this.src)) this.options.onloaderror();
    }
  }
  return { library: FakePlayer, log, players };
}

const settingsWith = (sound: Record<string, unknown>) => ({ sound: { active: true, ...sound } });

describe('createSoundService', () => {
  it.each([
    ['no settings', undefined, ['marketGoesLive', 'marketSuspended', 'marketCloses', 'betIsPlaced', 'betIsMatched', 'betIsCancelled']],
    ['sounds off', { sound: { active: false, onBetPlaced: { on: true } } }, []],
    ['two events on', settingsWith({ onBetPlaced: { on: true }, onBetPartiallyMatched: { on: true }, onMarketLive: { on: false } }), ['betIsPlaced', 'betIsMatched']],
  ])('preloads the default players %s needs', (_what, settings, needed) => {
    expect(playersNeeded(settings)).toEqual(needed);
    const { library, log } = fakeLibrary();
    const service = createSoundService({ soundLibrary: library });
    expect(log).toEqual([]);
    service.preload(settings);
    expect(log).toEqual(needed.map((name) => `new ${builtInSoundUrls[name as keyof typeof builtInSoundUrls]}`));
  });

  it('plays the built-in default of an event on its default player, made once', () => {
    const { library, log } = fakeLibrary();
    const service = createSoundService({ soundLibrary: library });
    service.marketGoesLive(builtInSoundUrls.marketGoesLive, 40);
    service.marketGoesLive('', undefined);
    expect(log).toEqual([
      `new ${builtInSoundUrls.marketGoesLive}`,
      `volume ${builtInSoundUrls.marketGoesLive} 0.4`,
      `play ${builtInSoundUrls.marketGoesLive}`,
      `volume ${builtInSoundUrls.marketGoesLive} 0.15`,
      `play ${builtInSoundUrls.marketGoesLive}`,
    ]);
  });

  it('falls back to the default sound when a user sound cannot load, and tries the user sound again next time', () => {
    const gone = 'qxsound://localhost/0123456789abcdef.wav';
    const { library, log } = fakeLibrary(new Set([gone]));
    const service = createSoundService({ soundLibrary: library });
    service.betIsMatched(gone, 0);
    service.betIsMatched(gone, 0);
    expect(log.filter((line) => line.startsWith('new') || line.startsWith('play'))).toEqual([
      `new ${gone}`, `play ${gone}`, `new ${builtInSoundUrls.betIsMatched}`, `play ${builtInSoundUrls.betIsMatched}`,
      `new ${gone}`, `play ${gone}`, `play ${builtInSoundUrls.betIsMatched}`,
    ]);
    expect(log).toContain(`volume ${builtInSoundUrls.betIsMatched} 0`);
  });

  it('calls the caller back when a direct play fails, and only the latest caller', () => {
    const url = 'qxsound://localhost/0123456789abcdef.mp3';
    const { library, players } = fakeLibrary();
    const service = createSoundService({ soundLibrary: library });
    const heard: string[] = [];
    service.play(url, 50, () => heard.push('first'));
    service.play(url, 50, () => heard.push('second'));
    players.find((player) => player.src === url)!.options.onplayerror();
    expect(heard).toEqual(['second']);
    expect(Object.isFrozen(service)).toBe(true);
  });
});

describe('playEventSound', () => {
  const calls: unknown[][] = [];
  const service = {
    marketSuspended: (...args: unknown[]) => calls.push(['marketSuspended', ...args]),
    betIsMatched: (...args: unknown[]) => calls.push(['betIsMatched', ...args]),
    marketGoesLive: (...args: unknown[]) => calls.push(['marketGoesLive', ...args]),
  };

  it.each([
    ['sounds are off', { sound: { active: false, onBetMatched: { on: true, sound: '', volume: 15 } } }, 'onBetMatched', null],
    ['the sound settings are missing', {}, 'onBetMatched', null],
    ['the event is off', settingsWith({ onBetMatched: { on: false, sound: '', volume: 15 } }), 'onBetMatched', null],
    ['the event has no entry', settingsWith({}), 'onBetMatched', null],
    ['the event has no player', settingsWith({ onSomethingElse: { on: true } }), 'onSomethingElse', null],
    ['the market is about to go live', settingsWith({ onBeforeMarketLive: { on: true, sound: '', volume: 20 } }), 'onBeforeMarketLive',
      ['marketGoesLive', '', 20]],
    ['the service lacks the player', settingsWith({ onBetPlaced: { on: true } }), 'onBetPlaced', null],
    ['a bet is partly matched', settingsWith({ onBetPartiallyMatched: { on: true, sound: 'ding', volume: 30 } }), 'onBetPartiallyMatched',
      ['betIsMatched', expect.stringMatching(/ding/), 30]],
    ['a user sound id is malformed', settingsWith({ onMarketSuspended: { on: true, sound: 'custom:123.wav', volume: 0 } }), 'onMarketSuspended',
      ['marketSuspended', '', 0]],
  ])('when %s', (_what, settings, event, call) => {
    calls.length = 0;
    expect(playEventSound({ event, settings, soundService: service })).toBe(call !== null);
    expect(calls).toEqual(call ? [call] : []);
  });

  it('never throws, even when the player does', () => {
    const throwing = { betIsMatched: () => { throw new Error('boom'); } };
    expect(playEventSound({ event: 'onBetMatched', settings: settingsWith({ onBetMatched: { on: true } }), soundService: throwing })).toBe(false);
    expect(playEventSound({ event: 'onBetMatched', settings: null, soundService: null })).toBe(false);
  });
});
