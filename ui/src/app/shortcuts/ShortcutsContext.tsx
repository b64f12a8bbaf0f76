import { createContext, useContext, useMemo, useRef, type ReactNode } from 'react';
import { useServices } from '../providers/Services';
import { useMarket } from '../../market-data';
import { useUserSettings } from '../../storage';
import { marketShortcutSource } from './marketShortcutSource';
import { buildShortcutActions, type ShortcutActions, type ShortcutSource } from './shortcutActions';

const ShortcutsContext = createContext<ShortcutActions | null>(null);

/**
 * The hotkey actions over `source`. The actions are rebuilt with every change of the source, but the
 * context's value stays one object that calls the newest, so a price tick redraws nothing that reads it.
 */
export function ShortcutsProvider({ source = null, children }: { source?: ShortcutSource | null; children: ReactNode }) {
  // One trade at a time, across rebuilds of the actions.
  const trading = useRef({ running: false });
  const latest = useRef<ShortcutActions>(buildShortcutActions(null, trading.current));
  latest.current = useMemo(() => buildShortcutActions(source, trading.current), [source]);
  const stable = useMemo(() => {
    const delegates = Object.keys(latest.current).map((name) => [name, (...args: unknown[]) => (latest.current[name as keyof ShortcutActions] as (...a: unknown[]) => void)(...args)]);
    return Object.fromEntries(delegates) as unknown as ShortcutActions;
  }, []);
  return <ShortcutsContext.Provider value={stable}>{children}</ShortcutsContext.Provider>;
}

/** The shortcuts provider fed from the window's market context and bet service. */
export function MarketShortcutsProvider({ children }: { children: ReactNode }) {
  const market = useMarket();
  const { settings } = useUserSettings();
  const { betService } = useServices();
  const source = useMemo(() => marketShortcutSource(market, settings, betService), [market, settings, betService]);
  return <ShortcutsProvider source={source}>{children}</ShortcutsProvider>;
}

export function useShortcuts(): ShortcutActions {
  const value = useContext(ShortcutsContext);
  if (!value) throw new Error('ShortcutsContext must be used within the ShortcutsProvider');
  return value;
}
