// The home market browser: favourites, the events feed, the toolbar, the event lists, the tree and the race card.
export { HomeBrowser } from './HomeBrowser';
export { HomeDataProviders } from './HomeDataProviders';
export { MarketEventsProvider, useMarketEvents } from './feed/MarketEventsProvider';
export type { MarketEventsValue } from './feed/MarketEventsProvider';
export { FavouriteSportsProvider, useFavouriteSports } from './favourites/FavouriteSportsProvider';
export { FavouriteCompetitionsProvider, useFavouriteCompetitions } from './favourites/FavouriteCompetitionsProvider';
export { FavouriteMatchesProvider, useFavouriteMatches } from './favourites/FavouriteMatchesProvider';
export { pickMainMarket, sortMarketsByFavouriteTypes, loadEventMarkets } from './rows/eventMarkets';
export { openMarketFromBrowser } from './rows/openMarketFromBrowser';
