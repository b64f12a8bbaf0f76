import { useCallback, useState } from 'react';
import { useCore } from '../../../session';
import { useFavouriteSports } from '../favourites/FavouriteSportsProvider';
import { useMarketEvents } from '../feed/MarketEventsProvider';
import { RacingView } from '../racing/RacingView';
import { CompetitionTree } from '../tree/CompetitionTree';
import { EmptyState } from './EmptyState';
import { FlatList, GroupedList } from './EventLists';
import type { HomeFilters } from './rowTypes';
import { useSportRows } from './useSportRows';

function SportLists({ sportId, filters }: { sportId: string; filters: HomeFilters }) {
  const core = useCore();
  const kind = sportId === '1' ? 'football' : 'general';
  const runnerCount = sportId === '1' ? 3 : sportId === '2' ? 2 : 3;
  const [arrangement, setArrangement] = useState(0);
  const { flat, groups, order, searching } = useSportRows(sportId, filters, kind, arrangement);
  const signIn = useCallback(async (signal: AbortSignal) => {
    const answer = await core.reLoginUserInteractive({ signal });
    return 'ok' in answer;
  }, [core]);
  if (flat.length === 0) return <EmptyState signIn={signIn} />;
  if (filters.viewMode === 'grid') return <CompetitionTree groups={groups} sportId={sportId} />;
  if (filters.aggregateByCompetition) {
    return <GroupedList groups={groups} order={order} onArranged={() => setArrangement((n) => n + 1)} kind={kind} runnerCount={runnerCount} searching={searching} />;
  }
  return <FlatList rows={flat} kind={kind} runnerCount={runnerCount} searching={searching} />;
}

/** The selected sport's view: the race card for racing, the event lists or the tree for the rest. */
export function SportView({ filters }: { filters: HomeFilters }) {
  const { selectedSport } = useFavouriteSports();
  const { fetchedRacingMarkets } = useMarketEvents();
  if (!selectedSport) return null;
  const sportId = String(selectedSport.id);
  if (sportId === '7' || sportId === '4339') return <RacingView countries={fetchedRacingMarkets[sportId]} sportId={sportId} />;
  return <SportLists key={sportId} sportId={sportId} filters={filters} />;
}
