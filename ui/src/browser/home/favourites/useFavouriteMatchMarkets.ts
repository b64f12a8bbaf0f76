import { useEffect, useState } from 'react';
import { useCore } from '../../../session';
import type { FeedMarket } from '../feed/feedTypes';
import { useFavouriteMatches } from './FavouriteMatchesProvider';

export const FAVOURITE_CHUNK = 100;

export interface FavouriteMarketRequests {
  fetchMarketCatalogueByIds?(args: { marketIds: readonly string[] }): Promise<unknown>;
  fetchRunnersInfo?(args: { marketIds: readonly string[] }): Promise<unknown>;
}

export const chunksOf = <T,>(list: readonly T[], size: number): T[][] =>
  Array.from({ length: Math.ceil(list.length / size) }, (_, index) => list.slice(index * size, index * size + size));

/** The catalogue and books of the favourite matches, 100 a request, all chunks at once; a failed chunk adds nothing. */
export async function loadFavouriteMarkets(requests: FavouriteMarketRequests, marketIds: readonly string[]): Promise<FeedMarket[]> {
  const fetchCatalogue = requests.fetchMarketCatalogueByIds;
  if (!fetchCatalogue) return [];
  const chunks = await Promise.all(
    chunksOf(marketIds, FAVOURITE_CHUNK).map(async (ids) => {
      try {
        const [catalogue, books] = await Promise.all([
          fetchCatalogue({ marketIds: ids }),
          requests.fetchRunnersInfo ? requests.fetchRunnersInfo({ marketIds: ids }).catch(() => []) : Promise.resolve([]),
        ]);
        const bookRunners = new Map<string, Map<number, Record<string, unknown>>>();
        for (const book of Array.isArray(books) ? (books as FeedMarket[]) : []) {
          bookRunners.set(String(book.marketId), new Map((book.runners ?? []).map((runner) => [runner.selectionId, runner])));
        }
        return (Array.isArray(catalogue) ? (catalogue as FeedMarket[]) : []).map((market) => {
          const runners = bookRunners.get(String(market.marketId));
          return {
            ...market,
            runners: (market.runners ?? []).map((runner) => ({ ...runner, ...runners?.get(runner.selectionId) })),
            turnInPlayEnabled: true,
            inPlayOnly: false,
          } as FeedMarket;
        });
      } catch {
        return [];
      }
    }),
  );
  return chunks.flat();
}

/** The markets of every favourite match while favourites-only is on, for days the feed does not carry them. */
export function useFavouriteMatchMarkets(favouritesOnly: boolean, requests: FavouriteMarketRequests | null | undefined): FeedMarket[] {
  const { favouriteMatchIds } = useFavouriteMatches();
  const { exchangeToken } = useCore();
  const [markets, setMarkets] = useState<FeedMarket[]>([]);
  const idsKey = [...favouriteMatchIds].sort().join(',');
  useEffect(() => {
    if (!favouritesOnly || !requests?.fetchMarketCatalogueByIds || idsKey === '') {
      setMarkets([]);
      return undefined;
    }
    let current = true;
    void loadFavouriteMarkets(requests, idsKey.split(',')).then((found) => current && setMarkets(found));
    return () => {
      current = false;
    };
  }, [favouritesOnly, requests, idsKey, exchangeToken]);
  return markets;
}
