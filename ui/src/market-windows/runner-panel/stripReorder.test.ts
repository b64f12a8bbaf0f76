import { describe, expect, it } from 'vitest';
import { dropIndex, reorderedOnly } from './stripReorder';

// Three 200 px panels with the strip's 4 px gaps.
const PANELS = [{ left: 0, right: 200 }, { left: 204, right: 404 }, { left: 408, right: 608 }];

describe('dropping a dragged panel', () => {
  it.each([
    ['on the first panel', 50, 0],
    ['on the last panel', 600, 2],
    ['in the gap, nearer the left panel', 201, 0],
    ['in the gap, nearer the right panel', 203.5, 1],
    ['before the strip', -40, 0],
    ['past the strip', 900, 2],
  ])('%s', (_name, x, expected) => expect(dropIndex(PANELS, x)).toBe(expected));

  it('an empty strip has no target', () => expect(dropIndex([], 10)).toBe(-1));
});

describe('which changes of the displayed runners recentre the ladders', () => {
  it.each([
    ['two runners swapped', ['a', 'b', 'c'], ['b', 'a', 'c'], true],
    ['nothing changed', ['a', 'b'], ['a', 'b'], false],
    ['a runner added', ['a', 'b'], ['a', 'b', 'c'], false],
    ['a runner removed', ['a', 'b', 'c'], ['a', 'c'], false],
    ['one replaced by a new runner', ['a', 'b'], ['a', 'x'], false],
  ])('%s', (_name, before, after, expected) => expect(reorderedOnly(before, after)).toBe(expected));
});
