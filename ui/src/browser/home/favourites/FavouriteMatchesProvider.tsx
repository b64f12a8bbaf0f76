import { createContext, useCallback, useContext, useEffect, useMemo, type ReactNode } from 'react';
import { useStorage } from '../../../storage';
import { addedMatch, prunedMatches, toggledMatch, withoutLastOfEvent, type FavouriteMatch } from './favouriteLists';

export interface FavouriteMatchesValue {
  readonly favouriteMatches: readonly FavouriteMatch[];
  readonly setFavouriteMatches: (list: readonly FavouriteMatch[]) => void;
  readonly favouriteMatchIds: readonly string[];
  readonly favouriteMatchSet: ReadonlySet<string>;
  readonly favouriteMatchEventSet: ReadonlySet<string>;
  readonly isFavouriteMatch: (marketId: unknown) => boolean;
  readonly isFavouriteEvent: (eventId: unknown) => boolean;
  readonly toggleFavouriteMatch: (entry: Partial<FavouriteMatch>) => void;
  readonly addFavouriteMatch: (entry: FavouriteMatch) => void;
  readonly removeFavouriteMatchForEvent: (eventId: string | number) => void;
}

const FavouriteMatchesContext = createContext<FavouriteMatchesValue | null>(null);
const listOf = (value: unknown): FavouriteMatch[] => (Array.isArray(value) ? (value as FavouriteMatch[]) : []);

export function FavouriteMatchesProvider({ children, now = Date.now }: { children: ReactNode; now?: () => number }) {
  const [stored, setStored] = useStorage<FavouriteMatch[]>('favouriteMatches', []);
  const favouriteMatches = useMemo(() => listOf(stored), [stored]);

  useEffect(() => {
    setStored((current) => {
      const kept = prunedMatches(listOf(current), now());
      return kept.length === listOf(current).length ? current : kept;
    });
    // Pruned once, when the window starts.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const favouriteMatchIds = useMemo(() => favouriteMatches.map((match) => String(match.marketId)), [favouriteMatches]);
  const favouriteMatchSet = useMemo(() => new Set(favouriteMatchIds), [favouriteMatchIds]);
  const favouriteMatchEventSet = useMemo(
    () => new Set(favouriteMatches.flatMap((match) => (match.eventId === undefined || match.eventId === null || match.eventId === '' ? [] : [String(match.eventId)]))),
    [favouriteMatches],
  );
  const setFavouriteMatches = useCallback((list: readonly FavouriteMatch[]) => setStored([...list]), [setStored]);
  const toggleFavouriteMatch = useCallback((entry: Partial<FavouriteMatch>) => setStored((current) => toggledMatch(listOf(current), entry)), [setStored]);
  const addFavouriteMatch = useCallback((entry: FavouriteMatch) => setStored((current) => addedMatch(listOf(current), entry)), [setStored]);
  const removeFavouriteMatchForEvent = useCallback(
    (eventId: string | number) => setStored((current) => withoutLastOfEvent(listOf(current), eventId)),
    [setStored],
  );
  const value = useMemo<FavouriteMatchesValue>(
    () => ({
      favouriteMatches, setFavouriteMatches, favouriteMatchIds, favouriteMatchSet, favouriteMatchEventSet,
      isFavouriteMatch: (marketId) => favouriteMatchSet.has(String(marketId)),
      isFavouriteEvent: (eventId) => favouriteMatchEventSet.has(String(eventId)),
      toggleFavouriteMatch, addFavouriteMatch, removeFavouriteMatchForEvent,
    }),
    [favouriteMatches, setFavouriteMatches, favouriteMatchIds, favouriteMatchSet, favouriteMatchEventSet, toggleFavouriteMatch, addFavouriteMatch, removeFavouriteMatchForEvent],
  );
  return <FavouriteMatchesContext.Provider value={value}>{children}</FavouriteMatchesContext.Provider>;
}

export function useFavouriteMatches(): FavouriteMatchesValue {
  const value = useContext(FavouriteMatchesContext);
  if (!value) throw new Error('useFavouriteMatches must be used within a FavouriteMatchesProvider');
  return value;
}
