import { DEFAULT_FAVOURITE_SPORT_IDS, sportsList } from '../../../storage';

export interface FavouriteSport {
  readonly id: number;
  readonly name: string;
}

export interface FavouriteCompetition {
  readonly id: string | number;
  readonly name?: string;
  readonly countryCode?: string;
}

export interface FavouriteMatch {
  readonly marketId: string;
  readonly eventId?: string;
  readonly eventName?: string;
  readonly competitionId?: string;
  readonly marketStartTime?: string;
}

/** Favourite matches older than this are dropped when a window starts. */
export const FAVOURITE_MATCH_KEEP_MS = 21_600_000;

type SportEntry = (typeof sportsList)[number];

export const defaultFavouriteSports = (list: readonly SportEntry[] = sportsList): FavouriteSport[] =>
  list.filter((sport) => (DEFAULT_FAVOURITE_SPORT_IDS as readonly number[]).includes(sport.id)).map((sport) => ({ ...sport }));

/** Removes the sport when listed, else appends its sports-list entry; a sport the list lacks is ignored. */
export function toggledSport(list: readonly FavouriteSport[], id: string | number, known: readonly SportEntry[] = sportsList): FavouriteSport[] {
  if (list.some((sport) => String(sport.id) === String(id))) return list.filter((sport) => String(sport.id) !== String(id));
  const entry = known.find((sport) => String(sport.id) === String(id));
  return entry ? [...list, { ...entry }] : [...list];
}

export function toggledCompetition(list: readonly FavouriteCompetition[], entry: FavouriteCompetition): FavouriteCompetition[] {
  return list.some((item) => String(item.id) === String(entry.id))
    ? list.filter((item) => String(item.id) !== String(entry.id))
    : [...list, entry];
}

/** Drops matches that started more than six hours ago; a match without a readable time stays. */
export function prunedMatches(list: readonly FavouriteMatch[], now: number): FavouriteMatch[] {
  return list.filter((match) => {
    const at = Date.parse(String(match.marketStartTime ?? ''));
    return Number.isNaN(at) || now - at <= FAVOURITE_MATCH_KEEP_MS;
  });
}

export function toggledMatch(list: readonly FavouriteMatch[], entry: Partial<FavouriteMatch>): FavouriteMatch[] {
  if (!entry.marketId) return [...list];
  const id = String(entry.marketId);
  return list.some((match) => String(match.marketId) === id)
    ? list.filter((match) => String(match.marketId) !== id)
    : [...list, entry as FavouriteMatch];
}

export const addedMatch = (list: readonly FavouriteMatch[], entry: FavouriteMatch): FavouriteMatch[] =>
  list.some((match) => String(match.marketId) === String(entry.marketId)) ? [...list] : [...list, entry];

/** Removes the most recently added entry of the event. */
export function withoutLastOfEvent(list: readonly FavouriteMatch[], eventId: string | number): FavouriteMatch[] {
  let at = -1;
  list.forEach((match, index) => {
    if (String(match.eventId ?? '') === String(eventId)) at = index;
  });
  return at < 0 ? [...list] : list.filter((_, index) => index !== at);
}

/** Favourite markets first, both groups in their own order; the same list when none is favourite. */
export function favouritesFirst<T extends { marketId?: unknown }>(list: readonly T[], favourites: ReadonlySet<string>): readonly T[] {
  const front = list.filter((item) => favourites.has(String(item.marketId ?? '')));
  if (front.length === 0) return list;
  return [...front, ...list.filter((item) => !favourites.has(String(item.marketId ?? '')))];
}
