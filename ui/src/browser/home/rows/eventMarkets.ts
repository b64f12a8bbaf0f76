import { collectEventIds, findNode } from '../../navigation/treeHelpers';
import type { NavigationNode } from '../../navigation/navigationNode';
import type { FeedMarket } from '../feed/feedTypes';
import type { HomeRow } from '../lists/rowTypes';

export const MAIN_MARKET_TYPES = ['MATCH_ODDS', 'WIN', 'ANTEPOST_WIN', 'MONEY_LINE'] as const;

export interface EventMarketRequests {
  getSingleEventInfo(args: { eventId: string; eventIds?: string[]; locale?: string }): Promise<unknown>;
}

const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));
export const marketTypeOf = (market: FeedMarket) => text(market.description?.marketType ?? market.marketType);

/** Every market of the row's event; a tennis match's set sub-events come along with their names in front. */
export async function loadEventMarkets({
  row, requests, locale, tree, log = console.error,
}: {
  row: HomeRow;
  requests: EventMarketRequests | null | undefined;
  locale: string;
  tree: readonly NavigationNode[];
  log?: (...args: unknown[]) => void;
}): Promise<FeedMarket[]> {
  const eventId = text(row.event?.id);
  if (!eventId || !requests) return [];
  try {
    let subEvents = new Map<string, string>();
    if (text(row.eventType?.id) === '2' && tree.length > 0) {
      const tennis = tree.find((node) => node.type === 'EVENT_TYPE' && text(node.id) === '2');
      const node = tennis ? findNode([tennis], eventId) : null;
      if (node) subEvents = collectEventIds(node).labelByEventId;
    }
    const answer = await requests.getSingleEventInfo(
      subEvents.size > 0 ? { eventId, eventIds: [eventId, ...subEvents.keys()], locale } : { eventId, locale },
    );
    const markets = Array.isArray(answer) ? (answer as FeedMarket[]) : [];
    return markets.map((market) => {
      const sub = subEvents.get(text(market.event?.id));
      return sub ? { ...market, marketName: `${sub} · ${text(market.marketName)}` } : market;
    });
  } catch (error) {
    log('loading the event markets failed', error);
    return [];
  }
}

/** The event's main market: the first main type that occurs, its most traded market, ties by id text. */
export function pickMainMarket(markets: readonly FeedMarket[], eventId?: string): FeedMarket | null {
  const own = eventId ? markets.filter((market) => text(market.event?.id) === eventId) : markets;
  for (const type of MAIN_MARKET_TYPES) {
    const ofType = own.filter((market) => marketTypeOf(market) === type);
    if (ofType.length === 0) continue;
    return [...ofType].sort(
      (a, b) => (b.totalMatched ?? 0) - (a.totalMatched ?? 0) || text(a.marketId).localeCompare(text(b.marketId)),
    )[0] as FeedMarket;
  }
  return null;
}

/** Favourite market types first in the favourites' order, the rest by type code. */
export function sortMarketsByFavouriteTypes(markets: readonly FeedMarket[], favouriteTypes: readonly string[]): FeedMarket[] {
  const rank = (market: FeedMarket) => {
    const at = favouriteTypes.indexOf(marketTypeOf(market));
    return at < 0 ? favouriteTypes.length : at;
  };
  return [...markets].sort((a, b) => rank(a) - rank(b) || (rank(a) === favouriteTypes.length ? marketTypeOf(a).localeCompare(marketTypeOf(b)) : 0));
}
