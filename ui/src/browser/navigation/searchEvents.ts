import { normalizeSearch } from '../../utils/dom';
import { filterTreeNodes } from './treeHelpers';
import type { NavigationNode } from './navigationNode';

/** Accents and case do not count. The EVENT nodes whose name holds every word of `text`, in tree order; nothing for blank text. */
export function searchEvents(nodes: readonly NavigationNode[], text: string, limit = 50): readonly NavigationNode[] {
  const words = normalizeSearch(text).split(/\s+/).filter(Boolean);
  if (words.length === 0) return [];
  const found = filterTreeNodes(nodes, 'type', (node: NavigationNode, type: unknown) => {
    if (type !== 'EVENT') return false;
    const name = normalizeSearch(String(node.name ?? ''));
    return words.every((word) => name.includes(word));
  });
  return found.slice(0, limit);
}
