import { describe, expect, it } from 'vitest';
import { isSuspectedDowngrade, isVersionOlder, parseVersionTriple } from './downgrade';

const release = (version: string, urlVersion = version) => ({
  version,
  rawJson: { platforms: { 'linux-x86_64': { url: `https://x.invalid/kelvarin/releases/download/v${urlVersion}/Kelvarin` } } },
});

describe('version triples', () => {
  it.each([
    ['0.4.51', [0, 4, 51]],
    ['v1.2.3-rc.1', [1, 2, 3]],
    ['Kelvarin 10.20.30.40', [10, 20, 30]],
    ['0.4', null],
    ['unknown', null],
  ])('%s reads as %j', (text, triple) => {
    expect(parseVersionTriple(text)).toEqual(triple);
  });

  it('compares numerically and is never older without a triple', () => {
    expect(isVersionOlder('0.4.9', '0.4.10')).toBe(true);
    expect(isVersionOlder('0.4.10', '0.4.9')).toBe(false);
    expect(isVersionOlder('0.4.10', 'unknown')).toBe(false);
  });
});

describe('isSuspectedDowngrade', () => {
  it.each([
    ['a newer release', release('0.4.52'), '0.4.51', '0.4.20', false],
    ['the same version', release('0.4.51'), '0.4.51', '0.4.20', true],
    ['an older version', release('0.4.50'), '0.4.51', '0.4.20', true],
    ['a package of an older release', release('0.4.52', '0.4.40'), '0.4.51', '0.4.20', true],
    ['a package of another release', release('0.4.53', '0.4.52'), '0.4.51', '0.4.20', true],
    ['below the floor, newer than installed', release('0.4.19'), '0.4.10', '0.4.20', true],
    ['an unknown installed version', release('0.4.52'), undefined, '0.4.20', false],
    ['no floor', release('0.4.52'), '0.4.51', null, false],
  ])('%s', (_name, update, current, floor, suspected) => {
    expect(isSuspectedDowngrade(update, current, floor)).toBe(suspected);
  });

  it('is false on an internal error', () => {
    const hostile = { version: '0.4.52', get rawJson(): never { throw new Error('boom'); } };
    expect(isSuspectedDowngrade(hostile, '0.4.51', null)).toBe(false);
  });
});
