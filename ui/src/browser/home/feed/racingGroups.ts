import { EMPTY_RACING, type FeedMarket, type RacingCountry, type RacingMarkets } from './feedTypes';

const RACING_TYPES = ['7', '4339'] as const;

const startOf = (market: FeedMarket) => {
  const at = Date.parse(String(market.marketStartTime ?? ''));
  return Number.isNaN(at) ? Number.POSITIVE_INFINITY : at;
};

/** The races of both lists by sport, country and venue in first-seen order, each venue's races by start. */
export function groupRacing(markets: readonly FeedMarket[]): RacingMarkets {
  const bySport = new Map<string, Map<string, Map<string, FeedMarket[]>>>();
  for (const market of markets) {
    const sport = String(market.eventType?.id ?? '');
    if (!(RACING_TYPES as readonly string[]).includes(sport)) continue;
    const countries = bySport.get(sport) ?? new Map<string, Map<string, FeedMarket[]>>();
    bySport.set(sport, countries);
    const country = String(market.event?.countryCode ?? '');
    const venues = countries.get(country) ?? new Map<string, FeedMarket[]>();
    countries.set(country, venues);
    const venue = String(market.event?.venue ?? '');
    const races = venues.get(venue) ?? [];
    venues.set(venue, races);
    races.push(market);
  }
  const listOf = (sport: string): RacingCountry[] =>
    [...(bySport.get(sport) ?? new Map<string, Map<string, FeedMarket[]>>())].map(([country, venues]) => ({
      country,
      venues: [...venues].map(([name, races]) => ({ name, events: [...races].sort((a, b) => startOf(a) - startOf(b)) })),
    }));
  return bySport.size === 0 ? EMPTY_RACING : { 7: listOf('7'), 4339: listOf('4339') };
}
