import { isPlainObject, type Tree } from './mergeOverDefaults';

const INDEX = /^(0|[1-9][0-9]*)$/;

/** "a.b[2].c" and "a.b.2.c" name the same place. */
export const pathParts = (path: string): string[] =>
  path.replace(/\[(\d+)\]/g, '.$1').split('.').filter((part) => part !== '');

export function getPath(tree: unknown, path: string): unknown {
  let node = tree;
  for (const part of pathParts(path)) {
    if (node === null || typeof node !== 'object') return undefined;
    node = (node as Tree)[part];
  }
  return node;
}

function copyOrCreate(node: unknown, nextPart: string): Tree | unknown[] {
  if (Array.isArray(node)) return [...(node as unknown[])];
  if (isPlainObject(node)) return { ...node };
  return INDEX.test(nextPart) ? [] : {};
}

/** A new tree with the value at the path; every level on the way is copied, the rest is shared. */
export function setPath(tree: Tree, path: string, value: unknown): Tree {
  const parts = pathParts(path);
  if (parts.length === 0) return tree;
  const root = { ...tree };
  let parent: Tree | unknown[] = root;
  parts.forEach((part, index) => {
    const slot = parent as Record<string, unknown>;
    const next = parts[index + 1];
    if (next === undefined) {
      slot[part] = value;
      return;
    }
    const child = copyOrCreate(slot[part], next);
    slot[part] = child;
    parent = child;
  });
  return root;
}

export interface SettingsUpdate {
  readonly path: unknown;
  readonly value: unknown;
}

/** Applies a list of updates in order; entries without a non-empty text path are skipped. */
export function applySettingsUpdates(tree: Tree, updates: readonly SettingsUpdate[]): Tree {
  return updates.reduce<Tree>(
    (current, update) =>
      typeof update?.path === 'string' && update.path !== '' ? setPath(current, update.path, update.value) : current,
    tree,
  );
}
