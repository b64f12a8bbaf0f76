import { useMemo } from 'react';
import { useMarketRequests } from '../../../orders';
import { useTranslator } from '../../../locales';
import { useGlobalSearch } from '../../navigation/GlobalSearchProvider';
import { useEventsNavigation } from '../../navigation/NavigationProvider';
import { useFavouriteCompetitions } from '../favourites/FavouriteCompetitionsProvider';
import { useFavouriteMatches } from '../favourites/FavouriteMatchesProvider';
import { useFavouriteMatchMarkets, type FavouriteMarketRequests } from '../favourites/useFavouriteMatchMarkets';
import { useMarketEvents } from '../feed/MarketEventsProvider';
import { arrangedCompetitions } from './arrangement';
import { buildRows, competitionOrder, flatOrder, navigationSearchRows, orderedGroups } from './buildRows';
import type { HomeFilters } from './rowTypes';

/** The ordered rows and competition groups of one sport for the toolbar's filters. */
export function useSportRows(sportId: string, filters: HomeFilters, kind: 'football' | 'general', arrangement: number) {
  const t = useTranslator();
  const { fetchedLiveMarkets, fetchedInPlayMarkets, from } = useMarketEvents();
  const { globalSearch } = useGlobalSearch();
  const { updatedNavigationData } = useEventsNavigation();
  const { favouriteMatchSet } = useFavouriteMatches();
  const { favouriteCompetitionIds } = useFavouriteCompetitions();
  const requests = useMarketRequests() as FavouriteMarketRequests | undefined;
  const favouriteExtras = useFavouriteMatchMarkets(filters.favouritesOnly, requests);
  const withPath = kind === 'general';

  const searchResults = useMemo(
    () => navigationSearchRows({ tree: updatedNavigationData, sportId, search: globalSearch, from, withPath }),
    [updatedNavigationData, sportId, globalSearch, from, withPath],
  );
  const rows = useMemo(
    () =>
      buildRows({
        sportId, live: fetchedLiveMarkets, coming: fetchedInPlayMarkets, favouriteExtras, isLive: filters.isLive,
        favouritesOnly: filters.favouritesOnly, search: globalSearch, searchResults, favouriteMatchSet,
      }),
    [sportId, fetchedLiveMarkets, fetchedInPlayMarkets, favouriteExtras, filters.isLive, filters.favouritesOnly, globalSearch, searchResults, favouriteMatchSet],
  );
  const dedupe = kind === 'football';
  const flat = useMemo(() => flatOrder(rows, filters.sortBy, favouriteMatchSet, dedupe), [rows, filters.sortBy, favouriteMatchSet, dedupe]);
  const order = useMemo(
    () => competitionOrder(arrangedCompetitions(), favouriteCompetitionIds),
    // A new arrangement in this window re-reads the order.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [favouriteCompetitionIds, arrangement],
  );
  const groups = useMemo(
    () => orderedGroups({ rows, sortBy: filters.sortBy, favourites: favouriteMatchSet, favouriteCompetitionOrder: order, dedupe, otherName: t('shared.searchResults'), now: Date.now() }),
    [rows, filters.sortBy, favouriteMatchSet, order, dedupe, t],
  );
  return { flat, groups, order, searching: globalSearch !== '' };
}
