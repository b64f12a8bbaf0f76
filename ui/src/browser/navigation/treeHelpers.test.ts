import { describe, expect, it } from 'vitest';
import { navigationTree } from './fixtures';
import { collectEventIds, filterTreeNodes, findNode, findNodesWithPath, findParentNode, findParentWithTop } from './treeHelpers';
import { searchEvents } from './searchEvents';

const ids = (nodes: readonly { id?: unknown }[]) => nodes.map((node) => String(node.id));

describe('tree helpers', () => {
  it.each([
    ['by value at any depth', 'type', 'EVENT', ['30000001', '30000002', '30000001', '28237283']],
    ['by predicate', 'name', (_: unknown, name: unknown) => String(name).includes('Player'), ['28237283']],
    ['nothing matches', 'type', 'NOPE', []],
  ])('filterTreeNodes %s', (_, member, value, expected) => {
    expect(ids(filterTreeNodes(navigationTree, member, value))).toEqual(expected);
  });

  it('filterTreeNodes without a member gives the input, and copies what it finds', () => {
    expect(filterTreeNodes(navigationTree)).toBe(navigationTree);
    const [found] = filterTreeNodes(navigationTree, 'id', '10932509');
    expect(found).toEqual(navigationTree[0]?.children?.[0]);
    expect(found).not.toBe(navigationTree[0]?.children?.[0]);
  });

  it('collectEventIds lists events depth first with trimmed names', () => {
    const { setEventIds, labelByEventId } = collectEventIds(navigationTree[0] as never);
    expect([...setEventIds]).toEqual(['30000001', '30000002']);
    expect(labelByEventId.get('30000001')).toBe('Arsenal v Chelsea');
  });

  it('findNodesWithPath gives the ancestors top first', () => {
    const [match, ...rest] = findNodesWithPath(navigationTree, (node) => node.id === '28237283');
    expect(rest).toEqual([]);
    expect(match?.path.map((node) => node.name)).toEqual(['Tennis', 'ATP Rome', 'Round 1']);
  });

  it.each([
    ['a number finds a text id', 30000001, '30000001'],
    ['an object carrying the id', { id: '2' }, '2'],
    ['a missing id', 'missing', null],
  ])('findNode: %s', (_, target, expectedId) => {
    const node = findNode(navigationTree, target);
    expect(node === null ? null : String(node.id)).toBe(expectedId);
  });

  it('findNode walks depth first on request and finds parents', () => {
    const deep = [{ id: 'a', children: [{ id: 'b', children: [{ id: 'x', name: 'deep' }] }] }, { id: 'x', name: 'shallow' }];
    expect(findNode(deep, 'x')?.name).toBe('shallow');
    expect(findNode(deep, 'x', { depthFirst: true })?.name).toBe('deep');
    expect(findParentNode(deep, 'x')?.id).toBe('b');
    expect(findParentNode(navigationTree, '1.200806927')?.id).toBe('30000001');
  });

  it('findParentWithTop copies the parent and names its top-level node', () => {
    for (const tree of [navigationTree, { children: navigationTree }]) {
      const parent = findParentWithTop(tree, '28237283');
      expect(parent?.id).toBe('atp-r1');
      expect(parent?.topParent.name).toBe('Tennis');
      expect(parent).not.toBe(navigationTree[1]?.children?.[0]?.children?.[0]);
    }
    expect(findParentWithTop(navigationTree, 'nowhere')).toBeNull();
  });
});

describe('searchEvents', () => {
  it.each([
    ['a team name', 'chelsea', ['30000001', '30000001']],
    ['words in any order, any case', 'CHELSEA arsenal', ['30000001', '30000001']],
    ['without accents', 'atletico', ['28237283']],
    ['blank text', '   ', []],
    ['a group name is not an event', 'premier', []],
  ])('finds events by %s', (_, text, expected) => {
    expect(ids(searchEvents(navigationTree, text))).toEqual(expected);
  });
});
