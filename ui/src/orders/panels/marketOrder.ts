/** The open-markets list's order for the window's lifetime: kept markets keep their place, new ones go last. */
let marketOrder: string[] = [];

export function orderedMarketIds(openIds: readonly string[]): string[] {
  const open = new Set(openIds);
  const kept = marketOrder.filter((id) => open.has(id));
  const known = new Set(kept);
  marketOrder = [...kept, ...openIds.filter((id) => !known.has(id))];
  return marketOrder;
}

export function moveMarket(id: string, beforeId: string) {
  if (id === beforeId) return;
  const rest = marketOrder.filter((entry) => entry !== id);
  const at = rest.indexOf(beforeId);
  marketOrder = at < 0 ? [...rest, id] : [...rest.slice(0, at), id, ...rest.slice(at)];
}
