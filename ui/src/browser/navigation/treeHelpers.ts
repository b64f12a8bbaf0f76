import { idText, type NavigationNode } from './navigationNode';

type Node = NavigationNode;
type Keys = { readonly idKey?: string; readonly childrenKey?: string };

const childrenOf = (node: Node, childrenKey: string): readonly Node[] => {
  const children = node[childrenKey];
  return Array.isArray(children) ? (children as Node[]) : [];
};

const idOf = (target: unknown, idKey: string): unknown =>
  target !== null && typeof target === 'object' ? (target as Record<string, unknown>)[idKey] : target;

/** Shallow copies of every node at any depth whose `member` equals `value` or passes it as a predicate. */
export function filterTreeNodes(
  nodes: readonly Node[],
  member?: string,
  value?: unknown,
  { childrenKey = 'children' }: Keys = {},
): readonly Node[] {
  if (!member) return nodes;
  const test =
    typeof value === 'function'
      ? (value as (node: Node, memberValue: unknown) => boolean)
      : (_node: Node, memberValue: unknown) => memberValue === value;
  const found: Node[] = [];
  const stack = [...nodes].reverse();
  while (stack.length > 0) {
    const node = stack.pop() as Node;
    if (test(node, node[member])) found.push({ ...node });
    const children = childrenOf(node, childrenKey);
    for (let i = children.length - 1; i >= 0; i -= 1) stack.push(children[i] as Node);
  }
  return found;
}

/** The ids of every EVENT below `node`, depth first, and each one's trimmed name. */
export function collectEventIds(
  node: Node,
  { idKey = 'id', childrenKey = 'children' }: Keys = {},
): { setEventIds: Set<string>; labelByEventId: Map<string, string> } {
  const setEventIds = new Set<string>();
  const labelByEventId = new Map<string, string>();
  const walk = (current: Node) => {
    for (const child of childrenOf(current, childrenKey)) {
      if (child.type === 'EVENT') {
        const id = idText(child[idKey]);
        setEventIds.add(id);
        labelByEventId.set(id, String(child.name ?? '').trim());
      }
      walk(child);
    }
  };
  walk(node);
  return { setEventIds, labelByEventId };
}

/** Every node passing `predicate`, each with `path`: its ancestors from the top. */
export function findNodesWithPath(
  nodes: readonly Node[],
  predicate: (node: Node) => boolean,
  { childrenKey = 'children' }: Keys = {},
): readonly (Node & { readonly path: readonly Node[] })[] {
  const found: (Node & { path: readonly Node[] })[] = [];
  const walk = (level: readonly Node[], path: readonly Node[]) => {
    for (const node of level) {
      if (predicate(node)) found.push({ ...node, path });
      const children = childrenOf(node, childrenKey);
      if (children.length > 0) walk(children, [...path, node]);
    }
  };
  walk(nodes, []);
  return found;
}

export interface FindOptions extends Keys {
  readonly depthFirst?: boolean;
  /** Answer the first node one of whose children has the id instead. */
  readonly parent?: boolean;
}

/** The first node with the id (compared loosely), breadth first unless asked otherwise. */
export function findNode(nodes: readonly Node[], target: unknown, options: FindOptions = {}): Node | null {
  const { idKey = 'id', childrenKey = 'children', depthFirst = false, parent = false } = options;
  const wanted = idText(idOf(target, idKey));
  const matches = (node: Node) =>
    parent
      ? childrenOf(node, childrenKey).some((child) => idText(child[idKey]) === wanted)
      : idText(node[idKey]) === wanted;
  if (depthFirst) {
    const stack = [...nodes].reverse();
    while (stack.length > 0) {
      const node = stack.pop() as Node;
      if (matches(node)) return node;
      const children = childrenOf(node, childrenKey);
      for (let i = children.length - 1; i >= 0; i -= 1) stack.push(children[i] as Node);
    }
    return null;
  }
  const queue = [...nodes];
  for (let next = 0; next < queue.length; next += 1) {
    const node = queue[next] as Node;
    if (matches(node)) return node;
    queue.push(...childrenOf(node, childrenKey));
  }
  return null;
}

/** The first node one of whose children has the id, breadth first by default. */
export const findParentNode = (nodes: readonly Node[], target: unknown, options: Omit<FindOptions, 'parent'> = {}) =>
  findNode(nodes, target, { ...options, parent: true });

/** A copy of the parent of the node with the id, with `topParent`: the top-level node it sits under. */
export function findParentWithTop(
  tree: Node | readonly Node[],
  target: unknown,
  { idKey = 'id', childrenKey = 'children' }: Keys = {},
): (Node & { readonly topParent: Node }) | null {
  const tops = Array.isArray(tree) ? (tree as readonly Node[]) : childrenOf(tree as Node, childrenKey);
  for (const top of tops) {
    const parent = findParentNode([top], target, { idKey, childrenKey });
    if (parent) return { ...parent, topParent: top };
  }
  return null;
}
