import { useState, type MouseEvent } from 'react';
import { toast } from 'react-toastify';
import { useTranslator } from '../../../locales';
import { useMarketRequests } from '../../../orders';
import { useUserSettings } from '../../../storage';
import { useEventsNavigation } from '../../navigation/NavigationProvider';
import { useFavouriteMatches } from '../favourites/FavouriteMatchesProvider';
import type { HomeRow } from '../lists/rowTypes';
import { loadEventMarkets, pickMainMarket, type EventMarketRequests } from './eventMarkets';

const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));

function StarIcon({ on }: { on: boolean }) {
  return (
    <svg viewBox="0 0 24 24" width="14" height="14" aria-hidden="true" fill={on ? 'currentColor' : 'none'} stroke="currentColor" strokeWidth="2">
      <path d="M12 2l3.1 6.3 6.9 1-5 4.9 1.2 6.8L12 17.8 5.8 21l1.2-6.8-5-4.9 6.9-1z" />
    </svg>
  );
}

/** The star of an event row: the market's favourite, or for a search result the event's main market. */
export function FavouriteMatchStar({ row }: { row: HomeRow }) {
  const t = useTranslator();
  const favourites = useFavouriteMatches();
  const requests = useMarketRequests() as EventMarketRequests | undefined;
  const { settings } = useUserSettings();
  const { updatedNavigationData } = useEventsNavigation();
  const [pending, setPending] = useState(false);
  const marketId = text(row.marketId);
  const eventId = text(row.event?.id);
  if (!marketId && !eventId) return null;
  const on = marketId ? favourites.isFavouriteMatch(marketId) : favourites.isFavouriteEvent(eventId);

  const onClick = async (event: MouseEvent) => {
    event.stopPropagation();
    if (marketId) {
      favourites.toggleFavouriteMatch({
        marketId, eventId, eventName: text(row.event?.name), competitionId: text(row.competition?.id), marketStartTime: text(row.marketStartTime),
      });
      return;
    }
    if (on) {
      favourites.removeFavouriteMatchForEvent(eventId);
      return;
    }
    if (pending) return;
    setPending(true);
    try {
      const markets = await loadEventMarkets({ row, requests, locale: settings.global?.language || 'en', tree: updatedNavigationData });
      const main = pickMainMarket(markets, eventId);
      if (!main) {
        toast.info(t('shared.favouriteMatchUnavailable'));
        return;
      }
      favourites.addFavouriteMatch({
        marketId: text(main.marketId),
        eventId,
        eventName: text(row.event?.name) || text(main.event?.name),
        competitionId: text(row.competition?.id) || text(main.competition?.id),
        marketStartTime: text(main.marketStartTime) || text(row.marketStartTime),
      });
    } finally {
      setPending(false);
    }
  };

  return (
    <button
      type="button"
      data-testid={marketId ? `favourite-match-${marketId}` : `favourite-match-event-${eventId}`}
      title={t('shared.favouriteMatch')}
      aria-pressed={on}
      disabled={pending}
      onClick={(event) => void onClick(event)}
      className={`shrink-0 p-0.5 ${pending ? 'animate-pulse' : ''} ${on ? 'text-yellow-400 hover:text-red-400' : 'text-[var(--qx-t3)] hover:text-yellow-300'}`}
    >
      <StarIcon on={on} />
    </button>
  );
}

export { StarIcon };
