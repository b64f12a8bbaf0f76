// The account's current orders with the catalogues of their markets, fetched again only when the markets changed.

export interface OpenBetsState {
  readonly openBets: readonly Record<string, unknown>[];
  readonly openBetsMarkets: readonly unknown[];
  readonly marketIds: readonly string[];
}

export interface OpenBetsRequests {
  getOpenBets(): Promise<unknown>;
  fetchMarketCatalogueByIds(args: { marketIds: readonly string[] }): Promise<unknown>;
}

export const emptyOpenBets: OpenBetsState = { openBets: [], openBetsMarkets: [], marketIds: [] };

const sameList = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((id, at) => id === b[at]);

export async function refreshOpenBets(previous: OpenBetsState, requests: OpenBetsRequests): Promise<OpenBetsState> {
  const answer = await requests.getOpenBets();
  const openBets = (Array.isArray(answer) ? answer : []) as Record<string, unknown>[];
  const marketIds = [...new Set(openBets.map((bet) => String(bet.marketId ?? '')).filter((id) => id !== ''))];
  if (marketIds.length === 0) return { openBets, openBetsMarkets: [], marketIds };
  if (previous.openBetsMarkets.length > 0 && sameList(previous.marketIds, marketIds)) {
    return { openBets, openBetsMarkets: previous.openBetsMarkets, marketIds };
  }
  const markets = await requests.fetchMarketCatalogueByIds({ marketIds });
  return { openBets, openBetsMarkets: Array.isArray(markets) ? markets : [], marketIds };
}
