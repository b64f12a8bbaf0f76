import { describe, expect, it } from 'vitest';
import { navigationTree } from './fixtures';
import { markInPlayEvents } from './markInPlay';
import { filterTreeNodes } from './treeHelpers';

const copy = () => structuredClone(navigationTree);
const flagsOf = (tree: ReturnType<typeof copy>, id: string) =>
  filterTreeNodes(tree, 'id', (_: unknown, value: unknown) => String(value) === id).map((node) => [
    node.inPlay,
    node.inPlayEnabled,
  ]);

describe('markInPlayEvents', () => {
  it('flags every node of a listed id, numbers and texts alike', () => {
    const tree = markInPlayEvents({
      fetchedGlobalHomeNavigation: copy(),
      currentInLiveEvents: [{ id: 30000001, inPlay: true }],
      currentInPlayEnabledEvents: [{ id: '28237283', inPlayEnabled: true }],
    });
    expect(flagsOf(tree, '30000001')).toEqual([
      [true, undefined],
      [true, undefined],
    ]);
    expect(flagsOf(tree, '28237283')).toEqual([[undefined, true]]);
    expect(flagsOf(tree, '30000002')).toEqual([[undefined, undefined]]);
  });

  it('an empty in-play list leaves inPlay alone and still runs the enabled pass', () => {
    const tree = copy();
    (tree[0] as { inPlay?: boolean }).inPlay = true;
    const marked = markInPlayEvents({
      fetchedGlobalHomeNavigation: tree,
      currentInLiveEvents: [],
      currentInPlayEnabledEvents: [{ id: 30000002, inPlayEnabled: true }],
    });
    expect(marked[0]?.inPlay).toBe(true);
    expect(flagsOf(marked, '30000002')).toEqual([[undefined, true]]);
  });

  it.each([
    ['no tree', {}, []],
    ['no lists', { fetchedGlobalHomeNavigation: navigationTree }, navigationTree],
  ])('%s', (_, message, expected) => {
    expect(markInPlayEvents(message)).toEqual(expected);
  });
});
