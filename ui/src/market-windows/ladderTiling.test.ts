import { describe, expect, it } from 'vitest';
import { ladderTileSetting, resolveLadderTiling } from './ladderTiling';

const off = { marketGlobal: { ladderViewportTile: false } };

describe('ladder tiling flag', () => {
  it.each([
    ['the override wins', { override: '0', firstLoad: true, urlFlag: '1', storedSettings: null }, false],
    ['the URL on a first load', { override: null, firstLoad: true, urlFlag: '1', storedSettings: off }, true],
    ['a reload follows the settings', { override: null, firstLoad: false, urlFlag: '1', storedSettings: off }, false],
    ['a reload without settings keeps the URL', { override: null, firstLoad: false, urlFlag: '0', storedSettings: null }, false],
    ['nothing at all', { override: null, firstLoad: false, urlFlag: null, storedSettings: { marketGlobal: {} } }, true],
    ['an override that is not a flag', { override: 'yes', firstLoad: false, urlFlag: null, storedSettings: off }, false],
  ])('%s', (_name, inputs, expected) => {
    expect(resolveLadderTiling(inputs)).toBe(expected);
  });

  it.each([[off, false], [{ marketGlobal: { ladderViewportTile: 'no' } }, true], [null, true]])(
    'the setting %j reads %s', (settings, expected) => expect(ladderTileSetting(settings)).toBe(expected),
  );
});
