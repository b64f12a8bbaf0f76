import { createContext, useCallback, useContext, useMemo, type ReactNode } from 'react';
import { useStorage } from '../../../storage';
import { toggledCompetition, type FavouriteCompetition } from './favouriteLists';

export interface FavouriteCompetitionsValue {
  readonly favouriteCompetitions: readonly FavouriteCompetition[];
  readonly setFavouriteCompetitions: (list: readonly FavouriteCompetition[]) => void;
  readonly favouriteCompetitionIds: readonly string[];
  readonly toggleFavouriteCompetition: (entry: FavouriteCompetition) => void;
}

const FavouriteCompetitionsContext = createContext<FavouriteCompetitionsValue | null>(null);

export function FavouriteCompetitionsProvider({ children }: { children: ReactNode }) {
  const [stored, setStored] = useStorage<FavouriteCompetition[]>('favouriteCompetitions', []);
  const favouriteCompetitions = useMemo(() => (Array.isArray(stored) ? stored : []), [stored]);
  const setFavouriteCompetitions = useCallback((list: readonly FavouriteCompetition[]) => setStored([...list]), [setStored]);
  const toggleFavouriteCompetition = useCallback(
    (entry: FavouriteCompetition) => setStored((current) => toggledCompetition(Array.isArray(current) ? current : [], entry)),
    [setStored],
  );
  const value = useMemo<FavouriteCompetitionsValue>(
    () => ({
      favouriteCompetitions, setFavouriteCompetitions, toggleFavouriteCompetition,
      favouriteCompetitionIds: favouriteCompetitions.map((entry) => String(entry.id)),
    }),
    [favouriteCompetitions, setFavouriteCompetitions, toggleFavouriteCompetition],
  );
  return <FavouriteCompetitionsContext.Provider value={value}>{children}</FavouriteCompetitionsContext.Provider>;
}

export function useFavouriteCompetitions(): FavouriteCompetitionsValue {
  const value = useContext(FavouriteCompetitionsContext);
  if (!value) throw new Error('useFavouriteCompetitions must be used within a FavouriteCompetitionsProvider');
  return value;
}
