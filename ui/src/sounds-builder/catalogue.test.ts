import { describe, expect, it } from 'vitest';
import { BUILT_IN_SOUNDS, builtInSoundUrls, soundValueToUrl, toLibraryVolume } from './catalogue';

const ID = '0123456789abcdef';

describe('soundValueToUrl', () => {
  it.each([
    [`custom:${ID}.mp3`, `qxsound://localhost/${ID}.mp3`],
    [`custom:${ID}.flac`, `qxsound://localhost/${ID}.flac`],
    [`custom:${ID.slice(1)}.mp3`, ''],
    [`custom:0123456789abcdeF.mp3`, ''],
    [`custom:${ID}.ogg`, ''],
    [`custom:${ID}.mp3/../../x`, ''],
    [`custom:../${ID}.mp3`, ''],
    ['', ''],
    ['no-such-sound', ''],
    [42, ''],
  ])('gives %j the URL %j', (value, url) => {
    expect(soundValueToUrl(value)).toBe(url);
  });

  it('gives every built-in sound its own asset, and the market-live default is the built-in market-live', () => {
    const urls = BUILT_IN_SOUNDS.slice(1).map((sound) => soundValueToUrl(sound.value));
    expect(BUILT_IN_SOUNDS).toHaveLength(16);
    expect(new Set(urls).size).toBe(15);
    expect(urls.every((url) => url.endsWith('.wav'))).toBe(true);
    expect(soundValueToUrl('market-live')).toBe(builtInSoundUrls.marketGoesLive);
  });
});

describe('toLibraryVolume', () => {
  it.each([[15, 0.15], [0, 0], [100, 1], [undefined, 0.15], [null, 0.15], [Number.NaN, 0.15]])('reads %j as %j', (percent, volume) => {
    expect(toLibraryVolume(percent as number | undefined)).toBe(volume);
  });
});
