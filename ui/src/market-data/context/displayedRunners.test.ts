import { describe, expect, it } from 'vitest';
import type { RunnerState } from '../engine/types';
import { changeDisplayedRunnerIds, displayedRunnerIdsOf } from './displayedRunners';

const runners = [
  { selectionId: 30, sortPriority: 3 },
  { selectionId: 10, sortPriority: 1 },
  { selectionId: 40, sortPriority: 4 },
  { selectionId: 20, sortPriority: 2 },
] as unknown as RunnerState[];

describe('the displayed runners of a market', () => {
  it.each([
    ['no list set: the first by number, up to the most ladders', {}, '1.1', 3, ['10', '20', '30']],
    ['one ladder at most', {}, '1.1', 1, ['10']],
    ['the market\'s own list, in its order', { '1.1': ['40', '10'] }, '1.1', 3, ['40', '10']],
    ['another market\'s list does not count', { '1.2': ['40'] }, '1.1', 3, ['10', '20', '30']],
    ['no market: the defaults', { '1.1': ['40'] }, null, 2, ['10', '20']],
  ] as const)('%s', (_what, byMarket, marketId, max, expected) => {
    expect(displayedRunnerIdsOf(byMarket, marketId, runners, max)).toEqual(expected);
  });

  it('a change starts from what the market shows and leaves the other markets alone', () => {
    const hide20 = (ids: readonly string[]) => ids.filter((id) => id !== '20');
    const first = changeDisplayedRunnerIds('1.1', ['10', '20', '30'], hide20)({ '1.2': ['7'] });
    expect(first).toEqual({ '1.1': ['10', '30'], '1.2': ['7'] });
    const back = changeDisplayedRunnerIds('1.1', ['ignored'], (ids) => [...ids, '20'])(first);
    expect(back['1.1']).toEqual(['10', '30', '20']);
  });
});
