import { expect, it } from 'vitest';
import { addStake, readStakePresets, removeStake, setStakeValue } from './stakePresets';

const values = (list: readonly { value: number }[]) => list.map((entry) => entry.value);

it.each([
  ['nothing stored', null, [1, 2, 5, 10, 20, 50, 100, 200]],
  ['an empty list', [], [1, 2, 5, 10, 20, 50, 100, 200]],
  ['a value that is not a number', [{ value: 'x' }, { value: 3 }], [0, 3]],
  ['more than 15', Array.from({ length: 20 }, (_, i) => ({ value: i })), Array.from({ length: 15 }, (_, i) => i)],
])('reads %s', (_, stored, expected) => expect(values(readStakePresets(stored))).toEqual(expected));

it('adds a copy of the last value, removes and renumbers, and keeps between one and fifteen', () => {
  const two = readStakePresets([{ value: 4 }, { value: 8 }]);
  expect(addStake(two)).toEqual([{ id: 0, value: 4 }, { id: 1, value: 8 }, { id: 2, value: 8 }]);
  expect(removeStake(two, 0)).toEqual([{ id: 0, value: 8 }]);
  expect(removeStake(readStakePresets([{ value: 4 }]), 0)).toEqual([{ id: 0, value: 4 }]);
  const full = readStakePresets(Array.from({ length: 15 }, () => ({ value: 1 })));
  expect(addStake(full)).toHaveLength(15);
  expect(setStakeValue(two, 1, '12')).toEqual([{ id: 0, value: 4 }, { id: 1, value: 12 }]);
});
