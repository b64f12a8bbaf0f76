import { expect, it, vi } from 'vitest';
import { playEventSound, soundValueToUrl } from './playEventSound';

const settings = (active: boolean, on: boolean, sound = '') => ({ sound: { active, onBetPlaced: { on, sound, volume: 40 } } });

it.each([
  ['sound off', settings(false, true), 'onBetPlaced', false],
  ['event off', settings(true, false), 'onBetPlaced', false],
  ['event unknown', settings(true, true), 'onNothing', false],
  ['event on', settings(true, true), 'onBetPlaced', true],
])('%s', (_, value, event, played) => {
  const betIsPlaced = vi.fn();
  expect(playEventSound({ event, settings: value, soundService: { betIsPlaced } })).toBe(played);
  expect(betIsPlaced).toHaveBeenCalledTimes(played ? 1 : 0);
  if (played) expect(betIsPlaced).toHaveBeenCalledWith('', 40);
});

it('a player that throws does not reach the caller', () => {
  const betIsPlaced = () => {
    throw new Error('no audio');
  };
  expect(playEventSound({ event: 'onBetPlaced', settings: settings(true, true), soundService: { betIsPlaced } })).toBe(false);
});

it.each([
  ['custom:0123456789abcdef.mp3', 'qxsound://localhost/0123456789abcdef.mp3'],
  ['custom:0123456789abcde.mp3', ''],
  ['custom:0123456789ABCDEF.mp3', ''],
  ['custom:0123456789abcdef.ogg', ''],
  ['', ''],
])('sound value %j', (value, url) => expect(soundValueToUrl(value)).toBe(url));
