import { joinMarketsWithRunners } from '../../../utils';
import { inPlayWindowStart } from './dayWindow';
import { EMPTY_RACING, type FeedError, type FeedMarket, type FeedRequests, type RacingMarkets } from './feedTypes';
import { groupRacing } from './racingGroups';

export interface FeedLists {
  readonly fetchedLiveMarkets: readonly FeedMarket[];
  readonly fetchedInPlayMarkets: readonly FeedMarket[];
  readonly fetchedRacingMarkets: RacingMarkets;
}

export interface FeedRefreshInput {
  readonly requests: FeedRequests;
  readonly sportIds: readonly string[];
  readonly from: string;
  readonly to: string;
  readonly now: number;
  readonly log?: (...args: unknown[]) => void;
}

/** A refresh either brings new lists (with an error to show, if any) or keeps the old ones. */
export type FeedRefreshResult =
  | { readonly kind: 'lists'; readonly lists: FeedLists; readonly lastError: FeedError | null }
  | { readonly kind: 'kept'; readonly lastError: FeedError };

interface SportFailure {
  readonly sportId: string;
  readonly error: unknown;
}

export function feedErrorOf(error: unknown): FeedError {
  const record = (error ?? {}) as { message?: unknown; errorCode?: unknown };
  const message = typeof record.message === 'string' && record.message ? record.message : String(error);
  return { message, code: record.errorCode === undefined || record.errorCode === null ? null : String(record.errorCode) };
}

const idsOf = (markets: readonly FeedMarket[]) => markets.map((market) => String(market.marketId));

async function booksOf(requests: FeedRequests, markets: readonly FeedMarket[]): Promise<FeedMarket[]> {
  if (markets.length === 0) return [];
  try {
    const books = await requests.fetchRunnersInfo({ marketIds: idsOf(markets) });
    return Array.isArray(books) ? (books as FeedMarket[]) : [];
  } catch {
    return [];
  }
}

const marked = (markets: readonly FeedMarket[], inPlayOnly: boolean): FeedMarket[] =>
  markets.map((market) => ({ ...market, marketId: String(market.marketId), turnInPlayEnabled: true, inPlayOnly }));

/** One refresh of the home feed: every favourite sport in turn, each sport's failure kept to itself. */
export async function refreshFeed({ requests, sportIds, from, to, now, log = console.error }: FeedRefreshInput): Promise<FeedRefreshResult> {
  const inPlayStart = inPlayWindowStart(from, to, now);
  const failures: SportFailure[] = [];
  const live: FeedMarket[] = [];
  const coming: FeedMarket[] = [];
  const liveBooks: FeedMarket[] = [];
  const comingBooks: FeedMarket[] = [];
  for (const sportId of sportIds) {
    try {
      const [liveAnswer, comingAnswer] = await Promise.all([
        requests.getLiveFavMarkets({ sportIds: [sportId], startTime: inPlayStart, endTime: to }),
        requests.getInPlayEnabledFavMarkets({ sportIds: [sportId], startTime: from, endTime: to }),
      ]);
      if (!Array.isArray(liveAnswer)) throw new Error('getLiveFavMarkets returned no array');
      if (!Array.isArray(comingAnswer)) throw new Error('getInPlayEnabledFavMarkets returned no array');
      const sportLive = marked(liveAnswer as FeedMarket[], true);
      const sportComing = marked(comingAnswer as FeedMarket[], false);
      live.push(...sportLive);
      coming.push(...sportComing);
      const [a, b] = await Promise.all([booksOf(requests, sportLive), booksOf(requests, sportComing)]);
      liveBooks.push(...a);
      comingBooks.push(...b);
    } catch (error) {
      failures.push({ sportId, error });
      log(`home feed: sport ${sportId} failed`, error);
    }
  }
  const first = failures[0];
  const everyFailed = sportIds.length > 0 && failures.length === sportIds.length;
  if (everyFailed && first) return { kind: 'kept', lastError: feedErrorOf(first.error) };
  const fetchedLiveMarkets = joinMarketsWithRunners(live, liveBooks.map((book) => ({ ...book, marketId: String(book.marketId) })));
  const fetchedInPlayMarkets = joinMarketsWithRunners(coming, comingBooks.map((book) => ({ ...book, marketId: String(book.marketId) })));
  const bothEmpty = fetchedLiveMarkets.length === 0 && fetchedInPlayMarkets.length === 0;
  const withRacing = sportIds.includes('7') || sportIds.includes('4339');
  return {
    kind: 'lists',
    lists: {
      fetchedLiveMarkets,
      fetchedInPlayMarkets,
      fetchedRacingMarkets: withRacing ? groupRacing([...fetchedLiveMarkets, ...fetchedInPlayMarkets]) : EMPTY_RACING,
    },
    lastError: first && bothEmpty ? feedErrorOf(first.error) : null,
  };
}
