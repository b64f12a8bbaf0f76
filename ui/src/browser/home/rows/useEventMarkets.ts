import { useCallback, useEffect, useRef, useState } from 'react';
import { useMarketRequests } from '../../../orders';
import { useFavouriteMarketTypes, useUserSettings } from '../../../storage';
import { useEventsNavigation } from '../../navigation/NavigationProvider';
import type { FeedMarket } from '../feed/feedTypes';
import type { HomeRow } from '../lists/rowTypes';
import { loadEventMarkets, sortMarketsByFavouriteTypes, type EventMarketRequests } from './eventMarkets';

/** The markets of a row's event, loaded each time it is unfolded and dropped when folded. */
export function useEventMarkets(row: HomeRow) {
  const requests = useMarketRequests() as EventMarketRequests | undefined;
  const { settings } = useUserSettings();
  const { updatedNavigationData } = useEventsNavigation();
  const { favouriteMarketTypes } = useFavouriteMarketTypes();
  const [open, setOpen] = useState(false);
  const [loading, setLoading] = useState(false);
  const [markets, setMarkets] = useState<FeedMarket[]>([]);
  const load = useRef(0);
  const locale = settings.global?.language || 'en';

  useEffect(() => {
    if (!open) {
      setMarkets([]);
      return;
    }
    const own = ++load.current;
    setLoading(true);
    void loadEventMarkets({ row, requests, locale, tree: updatedNavigationData }).then((found) => {
      if (own !== load.current) return;
      setMarkets(found);
      setLoading(false);
    });
    // The tree changing under an open event does not reload it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, row.event?.id, requests, locale]);

  const toggle = useCallback(() => setOpen((current) => !current), []);
  return { open, loading, markets: sortMarketsByFavouriteTypes(markets, favouriteMarketTypes), toggle };
}
