import { useState } from 'react';
import { useTranslator } from '../../../locales';
import { useFavouriteCompetitions } from '../favourites/FavouriteCompetitionsProvider';
import { EventRow } from '../rows/EventRow';
import { setArrangedCompetitions, movedCompetition } from './arrangement';
import { CompetitionCard, type CardDrag } from './CompetitionCard';
import { OTHER_GROUP, type CompetitionGroup, type HomeRow } from './rowTypes';

interface ListProps {
  readonly kind: 'football' | 'general';
  readonly runnerCount: number;
  readonly searching: boolean;
}

const headsFor = (runnerCount: number, first: HomeRow | undefined, kind: 'football' | 'general') =>
  kind === 'football' || (runnerCount > 2 && (first?.runners?.length ?? 0) > 2) ? ['1', 'X', '2'] : ['1', '2'];

const competitionEntry = (row: HomeRow | undefined, group: { id: string; name: string }) => ({
  id: group.id, name: group.name, countryCode: String(row?.event?.countryCode ?? ''),
});

/** One card per competition; favourite competitions can be dragged into the user's order. */
export function GroupedList({ groups, order, onArranged, kind, runnerCount, searching }: ListProps & {
  groups: readonly CompetitionGroup[];
  order: readonly string[];
  onArranged: () => void;
}) {
  const { favouriteCompetitionIds, toggleFavouriteCompetition } = useFavouriteCompetitions();
  const [dragged, setDragged] = useState<string | null>(null);
  const [over, setOver] = useState<string | null>(null);
  const favourite = (id: string) => favouriteCompetitionIds.includes(id);
  const dragOf = (id: string): CardDrag => ({
    draggable: favourite(id),
    dragging: dragged === id,
    over: over === id && dragged !== null && dragged !== id && favourite(id),
    onDragStart: (event) => {
      if (!favourite(id)) {
        event.preventDefault();
        return;
      }
      setDragged(id);
    },
    onDragOver: (event) => {
      if (dragged && favourite(id)) {
        event.preventDefault();
        setOver(id);
      }
    },
    onDragLeave: () => setOver(null),
    onDrop: (event) => {
      event.preventDefault();
      if (dragged && favourite(id) && dragged !== id) {
        setArrangedCompetitions(movedCompetition(order, dragged, id));
        onArranged();
      }
      setDragged(null);
      setOver(null);
    },
    onDragEnd: () => {
      setDragged(null);
      setOver(null);
    },
  });
  return (
    <div data-testid="home-grouped-list">
      {groups.map((group) => {
        const first = group.events[0];
        return (
          <CompetitionCard key={group.id} testId={`home-competition-${group.id}`} countryCode={String(first?.event?.countryCode ?? '')}
            name={group.name} favourite={favourite(group.id)} heads={headsFor(runnerCount, first, kind)} drag={dragOf(group.id)}
            onToggleFavourite={group.id === OTHER_GROUP ? undefined : () => toggleFavouriteCompetition(competitionEntry(first, group))}>
            {group.events.map((row) => (
              <EventRow key={String(row.rowId ?? row.marketId)} row={row} kind={kind} runnerCount={runnerCount}
                showPrices={kind !== 'football' || (group.id !== OTHER_GROUP && !(searching && !row.marketId))} />
            ))}
          </CompetitionCard>
        );
      })}
    </div>
  );
}

/** One card per row, headed by the row's own competition. */
export function FlatList({ rows, kind, runnerCount, searching }: ListProps & { rows: readonly HomeRow[] }) {
  const t = useTranslator();
  const { favouriteCompetitionIds, toggleFavouriteCompetition } = useFavouriteCompetitions();
  return (
    <div data-testid="home-flat-list">
      {rows.map((row) => {
        const id = String(row.competition?.id ?? '') || OTHER_GROUP;
        const name = row.competition?.name || t(searching ? 'shared.searchResults' : 'shared.other');
        const starred = !searching && id !== OTHER_GROUP;
        return (
          <CompetitionCard key={String(row.rowId ?? row.marketId)} testId={`home-row-card-${row.rowId ?? row.marketId}`}
            countryCode={String(row.event?.countryCode ?? '')} name={name} favourite={favouriteCompetitionIds.includes(id)}
            heads={headsFor(runnerCount, row, kind)}
            onToggleFavourite={starred ? () => toggleFavouriteCompetition(competitionEntry(row, { id, name })) : undefined}>
            <EventRow row={row} kind={kind} runnerCount={runnerCount} showPrices={kind !== 'football' || !searching} />
          </CompetitionCard>
        );
      })}
    </div>
  );
}
