import { createContext, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { getCurrentVersion, knownCurrentVersion } from '../../utils';

export interface AppPropertiesValue {
  readonly currentVersion: string | null;
}

const AppPropertiesContext = createContext<AppPropertiesValue | null>(null);

export function AppPropertiesProvider({ children }: { children: ReactNode }) {
  // The main window's boot has read it before the first render, so its first frame shows it.
  const [currentVersion, setCurrentVersion] = useState<string | null>(knownCurrentVersion);
  useEffect(() => {
    let live = true;
    getCurrentVersion().then(
      (version) => live && setCurrentVersion(version),
      (error: unknown) => console.error('Failed to fetch the version:', error),
    );
    return () => {
      live = false;
    };
  }, []);
  const value = useMemo(() => ({ currentVersion }), [currentVersion]);
  return <AppPropertiesContext.Provider value={value}>{children}</AppPropertiesContext.Provider>;
}

export function useAppProperties(): AppPropertiesValue {
  const value = useContext(AppPropertiesContext);
  if (!value) throw new Error('useAppProperties must be used within a AppPropertiesProvider');
  return value;
}
