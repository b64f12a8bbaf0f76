import { findParentNode, type NavigationNode } from '../../../browser';

export interface SwitchItem {
  readonly id?: string;
  readonly name: string;
}

/** The other markets of the current market's event, from the navigation tree; one inert item when alone. */
export function eventMarketsList(tree: readonly NavigationNode[], marketId: string, marketName: string): { items: SwitchItem[]; inert: boolean } {
  const parent = findParentNode(tree as never, { id: marketId }) as { children?: readonly { type?: string; id?: unknown; name?: unknown }[] } | null;
  const markets = (parent?.children ?? []).filter((child) => child.type === 'MARKET');
  if (markets.length > 1) return { items: markets.map((m) => ({ id: m.id === undefined ? undefined : String(m.id), name: String(m.name ?? '') })), inert: false };
  return { items: [{ id: marketId, name: marketName }], inert: true };
}
