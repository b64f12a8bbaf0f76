import { createContext, useContext, useMemo, useState, type ReactNode } from 'react';

export interface GlobalSearchValue {
  readonly globalSearch: string;
  readonly setGlobalSearch: (text: string) => void;
}

const GlobalSearchContext = createContext<GlobalSearchValue | null>(null);

/** The search text the search box writes and the event lists read; in memory only. */
export function GlobalSearchProvider({ children }: { children: ReactNode }) {
  const [globalSearch, setGlobalSearch] = useState('');
  const value = useMemo(() => ({ globalSearch, setGlobalSearch }), [globalSearch]);
  return <GlobalSearchContext.Provider value={value}>{children}</GlobalSearchContext.Provider>;
}

export function useGlobalSearch(): GlobalSearchValue {
  const value = useContext(GlobalSearchContext);
  if (!value) throw new Error('useGlobalSearch must be used within a GlobalSearchProvider');
  return value;
}
