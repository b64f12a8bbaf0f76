import { createContext, useCallback, useContext, useMemo, type ReactNode } from 'react';
import { useStorage } from '../page';
import { DEFAULT_FAVOURITE_MARKET_TYPES, toggledFavouriteMarketType } from './marketPresets';

export interface FavouriteMarketTypesValue {
  readonly favouriteMarketTypes: readonly string[];
  readonly setFavouriteMarketTypes: (list: readonly string[]) => void;
  readonly toggleFavouriteMarketType: (code: string) => void;
}

export const FavouriteMarketTypesContext = createContext<FavouriteMarketTypesValue | null>(null);

/** The market types the user marked as favourite; only they can carry a preset. */
export function FavouriteMarketTypesProvider({ children }: { children: ReactNode }) {
  const [stored, setStored] = useStorage<unknown>('favouriteMarketTypes', () => [...DEFAULT_FAVOURITE_MARKET_TYPES]);
  const favouriteMarketTypes = useMemo(() => (Array.isArray(stored) ? (stored as string[]) : [...DEFAULT_FAVOURITE_MARKET_TYPES]), [stored]);
  const setFavouriteMarketTypes = useCallback((list: readonly string[]) => setStored([...list]), [setStored]);
  const toggleFavouriteMarketType = useCallback(
    (code: string) =>
      setStored((current: unknown) =>
        toggledFavouriteMarketType(Array.isArray(current) ? (current as string[]) : DEFAULT_FAVOURITE_MARKET_TYPES, code),
      ),
    [setStored],
  );
  const value = useMemo(
    () => ({ favouriteMarketTypes, setFavouriteMarketTypes, toggleFavouriteMarketType }),
    [favouriteMarketTypes, setFavouriteMarketTypes, toggleFavouriteMarketType],
  );
  return <FavouriteMarketTypesContext.Provider value={value}>{children}</FavouriteMarketTypesContext.Provider>;
}

export function useFavouriteMarketTypes(): FavouriteMarketTypesValue {
  const value = useContext(FavouriteMarketTypesContext);
  if (!value) throw new Error('FavouriteMarketTypesContext must be used within the FavouriteMarketTypesProvider');
  return value;
}
