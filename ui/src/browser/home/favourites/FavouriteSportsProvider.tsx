import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { useStorage } from '../../../storage';
import { defaultFavouriteSports, toggledSport, type FavouriteSport } from './favouriteLists';

export interface FavouriteSportsValue {
  readonly favouriteSports: readonly FavouriteSport[];
  readonly setFavouriteSports: (list: readonly FavouriteSport[]) => void;
  readonly navigationOptions: readonly FavouriteSport[];
  readonly selectedSport: FavouriteSport | null;
  readonly setSelectedSport: (sport: FavouriteSport | null) => void;
  readonly favouriteSportIds: readonly string[];
  readonly toggleFavouriteSport: (id: string | number) => void;
}

const FavouriteSportsContext = createContext<FavouriteSportsValue | null>(null);

export function FavouriteSportsProvider({ children }: { children: ReactNode }) {
  const [stored, setStored] = useStorage<FavouriteSport[]>('favouriteSports', () => defaultFavouriteSports());
  const favouriteSports = useMemo(() => (Array.isArray(stored) ? stored : []), [stored]);
  const [selectedSport, setSelectedSport] = useState<FavouriteSport | null>(() => favouriteSports[0] ?? null);

  useEffect(() => {
    if (Array.isArray(stored) && stored.length === 0) setStored(defaultFavouriteSports());
    // First mount only: an emptied list later on stays as the user left it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const selectedId = selectedSport?.id;
  useEffect(() => {
    if (favouriteSports.length === 0) return;
    if (!favouriteSports.some((sport) => String(sport.id) === String(selectedId))) setSelectedSport(favouriteSports[0] ?? null);
  }, [favouriteSports, selectedId]);

  const setFavouriteSports = useCallback((list: readonly FavouriteSport[]) => setStored([...list]), [setStored]);
  const toggleFavouriteSport = useCallback(
    (id: string | number) => {
      const next = toggledSport(favouriteSports, id);
      setStored(next);
      setSelectedSport(next[0] ?? null);
    },
    [favouriteSports, setStored],
  );
  const favouriteSportIds = useMemo(() => favouriteSports.map((sport) => String(sport.id)), [favouriteSports]);
  const value = useMemo<FavouriteSportsValue>(
    () => ({
      favouriteSports, setFavouriteSports, navigationOptions: [...favouriteSports], selectedSport, setSelectedSport,
      favouriteSportIds, toggleFavouriteSport,
    }),
    [favouriteSports, setFavouriteSports, selectedSport, favouriteSportIds, toggleFavouriteSport],
  );
  return <FavouriteSportsContext.Provider value={value}>{children}</FavouriteSportsContext.Provider>;
}

export function useFavouriteSports(): FavouriteSportsValue {
  const value = useContext(FavouriteSportsContext);
  if (!value) throw new Error('useFavouriteSports must be used within a FavouriteSportsProvider');
  return value;
}
