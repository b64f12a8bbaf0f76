import { createContext, useContext, useMemo, useRef, type ReactNode } from 'react';
import { buildShortcutActions, type ShortcutActions, type ShortcutSource } from './shortcutActions';

const ShortcutsContext = createContext<ShortcutActions | null>(null);

/** The hotkey actions of the window's current market; `source` comes from the market context. */
export function ShortcutsProvider({ source = null, children }: { source?: ShortcutSource | null; children: ReactNode }) {
  // One trade at a time, across rebuilds of the actions.
  const trading = useRef({ running: false });
  const actions = useMemo(() => buildShortcutActions(source, trading.current), [source]);
  return <ShortcutsContext.Provider value={actions}>{children}</ShortcutsContext.Provider>;
}

export function useShortcuts(): ShortcutActions {
  const value = useContext(ShortcutsContext);
  if (!value) throw new Error('ShortcutsContext must be used within the ShortcutsProvider');
  return value;
}
