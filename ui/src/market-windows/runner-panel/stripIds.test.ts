import { describe, expect, it } from 'vitest';
import { addRunnerId, moveRunnerId, removeRunnerId, replaceRunnerId } from './stripIds';

describe('the strip of displayed runners', () => {
  it.each([
    ['a new runner takes the old one’s place', ['a', 'b', 'c'], 'b', 'x', ['a', 'x', 'c']],
    ['a runner already shown swaps places', ['a', 'b', 'c'], 'a', 'c', ['c', 'b', 'a']],
    ['an unknown old runner changes nothing', ['a', 'b'], 'z', 'x', ['a', 'b']],
  ])('%s', (_name, ids, from, to, expected) => expect(replaceRunnerId(ids, from, to)).toEqual(expected));

  it('adds once and removes', () => {
    expect(addRunnerId(['a'], 'b')).toEqual(['a', 'b']);
    expect(addRunnerId(['a'], 'a')).toEqual(['a']);
    expect(removeRunnerId(['a', 'b'], 'a')).toEqual(['b']);
  });

  it('moves a panel to another index; a drop in place does nothing', () => {
    expect(moveRunnerId(['a', 'b', 'c'], 0, 2)).toEqual(['b', 'c', 'a']);
    expect(moveRunnerId(['a', 'b', 'c'], 1, 1)).toEqual(['a', 'b', 'c']);
  });
});
