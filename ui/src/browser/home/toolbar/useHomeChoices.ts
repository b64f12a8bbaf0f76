import { useStorage } from '../../../storage';
import type { SortBy } from '../lists/rowTypes';

/** The toolbar's stored choices, mirrored between windows. */
export function useHomeChoices() {
  const [sortBy, setSortBy] = useStorage<SortBy>('homeSortBy', 'startDate');
  const [favouritesOnly, setFavouritesOnly] = useStorage<boolean>('homeFavouritesOnly', false);
  const [viewMode, setViewMode] = useStorage<'list' | 'grid'>('homeViewMode', 'list');
  const [aggregateByCompetition, setAggregateByCompetition] = useStorage<boolean>('homeAggregateCompetition', true);
  return { sortBy, setSortBy, favouritesOnly, setFavouritesOnly, viewMode, setViewMode, aggregateByCompetition, setAggregateByCompetition };
}
