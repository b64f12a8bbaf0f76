// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { RunnerIds } from './runnerIds';

describe('runner ids', () => {
  // A number finds exactly the runner its text would: a text that is not a number's own finds none by number.
  it.each([
    ['a stream id as a number', 38975316, 1],
    ['a selection id as text', '38975316', 1],
    ['a number with a fraction', 1.5, 2],
    ['a number whose text is not the one held', 7, -1],
    ['the held text that is not a number’s own', '007', 3],
    ['an id no runner has', 5, -1],
  ])('%s', (_name, id, at) => {
    expect(RunnerIds.of(['1', '38975316', '1.5', '007']).indexOf(id)).toBe(at);
  });

  it('finds a runner pushed onto a copy, and the copied ids stay as they were', () => {
    const ids = RunnerIds.of(['1']);
    const copy = ids.copy();
    copy.push('2');
    expect([copy.indexOf(2), copy.indexOf('2'), ids.indexOf(2)]).toEqual([1, 1, -1]);
  });
});
