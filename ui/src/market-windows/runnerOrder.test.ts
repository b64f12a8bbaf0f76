import { describe, expect, it } from 'vitest';
import {
  createRunnerOrderCache, orderRunnerIds, registerRunnerOrder, rankOf, reorderLike, runnerOrderSignature, type OrderedRunner,
} from './runnerOrder';

const runner = (selectionId: number, sortPriority: number, lastPriceTraded?: number): OrderedRunner => ({
  selectionId, sortPriority, lastPriceTraded,
});
const ids = (runners: readonly OrderedRunner[]) => runners.map((r) => r.selectionId);

describe('runner order', () => {
  it.each([
    ['number', [runner(3, 3, 1.5), runner(1, 1, 4), runner(2, 2, 2.2)], [1, 2, 3]],
    ['favourite', [runner(3, 3, 1.5), runner(1, 1, 4), runner(2, 2, 2.2)], [3, 2, 1]],
    ['favourite, no price last', [runner(1, 1), runner(2, 2, 9)], [2, 1]],
  ] as const)('orders by %s', (kind, runners, expected) => {
    expect(orderRunnerIds(runners, kind.startsWith('favourite') ? 'favourite' : 'number')).toEqual(expected);
  });

  it.each([
    ['an order of [3, 1]', [3, 1], [3, 1, 2]],
    ['a rank taken twice', [2, 2], [2, 1, 3]],
  ])('reorderLike with %s puts the unranked runners last in their own order', (_name, order, expected) => {
    const runners = [runner(1, 1), runner(2, 2), runner(3, 3)];
    expect(ids(reorderLike(runners, order, rankOf(order)))).toEqual(expected);
  });

  it('reorderLike answers the same list when nothing moves or nothing is known', () => {
    const runners = [runner(1, 1), runner(2, 2)];
    expect(reorderLike(runners, [1, 2], rankOf([1, 2]))).toBe(runners);
    expect(reorderLike(runners, [], rankOf([]))).toBe(runners);
  });

  it('the signature follows the set of runners and their numbers, not prices or order', () => {
    const a = [runner(1, 1, 3), runner(2, 2, 2)];
    expect(runnerOrderSignature(a, 'number')).toBe('1:1|2:2');
    expect(runnerOrderSignature([...a].reverse(), 'favourite')).toBe('1|2');
    expect(runnerOrderSignature([runner(1, 1), runner(2, 5)], 'number')).not.toBe(runnerOrderSignature(a, 'number'));
  });
});

describe('runner order cache', () => {
  it('keeps a favourite order still while a price moves, until the runners change', () => {
    const cache = createRunnerOrderCache();
    const first = [runner(1, 1, 3.0), runner(2, 2, 2.5), runner(3, 3, 4.0)];
    expect(ids(cache.ordered('1.1', first, 'favourite'))).toEqual([2, 1, 3]);
    // Runner 1 shortens from 3.0 to 2.0: the order holds.
    const moved = [runner(1, 1, 2.0), runner(2, 2, 2.5), runner(3, 3, 4.0)];
    expect(ids(cache.ordered('1.1', moved, 'favourite'))).toEqual([2, 1, 3]);
    // A runner leaves: the order is computed again from the prices now.
    expect(ids(cache.ordered('1.1', moved.slice(0, 2), 'favourite'))).toEqual([1, 2]);
    // The kind changes: by number.
    expect(ids(cache.ordered('1.1', moved, 'number'))).toEqual([1, 2, 3]);
  });

  it('a registered order wins only when it covers exactly the runners', () => {
    const cache = createRunnerOrderCache();
    const runners = [runner(11, 1), runner(12, 2), runner(13, 3)];
    const unregister = registerRunnerOrder('1.2', 'number', [13, 11, 12]);
    expect(ids(cache.ordered('1.2', runners))).toEqual([13, 11, 12]);
    const lacking = registerRunnerOrder('1.2', 'number', [13, 11]);
    expect(ids(cache.ordered('1.2', runners))).toEqual([13, 11, 12]);
    lacking();
    unregister();
    cache.drop('1.2');
    expect(ids(cache.ordered('1.2', runners))).toEqual([11, 12, 13]);
  });

  it('an old registration cannot remove a newer one', () => {
    const cache = createRunnerOrderCache();
    const runners = [runner(1, 1), runner(2, 2)];
    const old = registerRunnerOrder('1.3', 'number', [2, 1]);
    registerRunnerOrder('1.3', 'number', [2, 1]);
    old();
    expect(ids(cache.ordered('1.3', runners))).toEqual([2, 1]);
    expect(registerRunnerOrder('', 'number', [1])).toBeTypeOf('function');
  });
});
