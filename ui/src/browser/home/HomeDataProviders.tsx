import type { ReactNode } from 'react';
import { useMarketRequests } from '../../orders';
import { FavouriteCompetitionsProvider } from './favourites/FavouriteCompetitionsProvider';
import { FavouriteMatchesProvider } from './favourites/FavouriteMatchesProvider';
import { FavouriteSportsProvider } from './favourites/FavouriteSportsProvider';
import type { FeedRequests } from './feed/feedTypes';
import { MarketEventsProvider } from './feed/MarketEventsProvider';
import { VideoAvailabilityProvider } from './video/VideoAvailabilityProvider';

/** The home's favourites, its events feed and their live-video availability, for the window's lifetime. */
export function HomeDataProviders({ children }: { children: ReactNode }) {
  const requests = useMarketRequests() as FeedRequests | undefined;
  return (
    <FavouriteSportsProvider>
      <FavouriteCompetitionsProvider>
        <FavouriteMatchesProvider>
          <MarketEventsProvider requests={requests}>
            <VideoAvailabilityProvider>{children}</VideoAvailabilityProvider>
          </MarketEventsProvider>
        </FavouriteMatchesProvider>
      </FavouriteCompetitionsProvider>
    </FavouriteSportsProvider>
  );
}
