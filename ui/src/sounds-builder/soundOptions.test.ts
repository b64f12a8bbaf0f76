import { describe, expect, it } from 'vitest';
import type { CustomSound } from './customSounds';
import { ADD_CUSTOM_SOUND, eventsUsingSound, formatSoundSize, shownSoundOption, soundPickerOptions } from './soundOptions';

const t = (key: string) => `<${key}>`;
const sound: CustomSound = { id: '0123456789abcdef', name: 'Bell', ext: 'wav', mime: 'audio/wav', bytes: 2048, added_at: 1, key: 'custom:0123456789abcdef.wav' };

describe('the sound picker', () => {
  it('lists Default, the user sounds, the built-in sounds and the add action', () => {
    const options = soundPickerOptions([sound], t);
    expect(options.slice(0, 4).map((option) => option.label)).toEqual(['Default', '<settings.customSounds.groupCustom>', 'Bell', '<settings.customSounds.groupBuiltIn>']);
    expect(options.filter((option) => !option.header && !option.action)).toHaveLength(17);
    expect(options.at(-1)).toEqual({ value: ADD_CUSTOM_SOUND, label: '<settings.customSounds.addInline>', action: true });
    expect(soundPickerOptions([], t).some((option) => option.label === '<settings.customSounds.groupCustom>')).toBe(false);
  });

  it.each([
    ['a built-in sound', 'chime', 'Chime'],
    ['a stored user sound', sound.key, 'Bell'],
    ['a user sound removed elsewhere', 'custom:ffffffffffffffff.mp3', '<settings.customSounds.missingShort>'],
    ['an unknown value', 'bogus', 'Default'],
    ['no value', undefined, 'Default'],
  ])('shows %s', (_what, value, label) => {
    expect(shownSoundOption(soundPickerOptions([sound], t), value, t).label).toBe(label);
  });
});

describe('the sound manager', () => {
  it.each([[0, '0 KB'], [1536, '2 KB'], [524288, '512 KB'], [1048575, '1024 KB'], [1048576, '1.0 MB'], [1572864, '1.5 MB']])(
    'shows %j bytes as %j',
    (bytes, text) => expect(formatSoundSize(bytes)).toBe(text),
  );

  it('counts the events that use a sound', () => {
    const settings = { sound: { onBetPlaced: { sound: sound.key }, onBetMatched: { sound: sound.key }, onMarketLive: { sound: '' } } };
    expect(eventsUsingSound(settings, sound.key, ['onBetPlaced', 'onBetMatched', 'onMarketLive'])).toEqual(['onBetPlaced', 'onBetMatched']);
  });
});
