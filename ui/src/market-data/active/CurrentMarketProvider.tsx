import { useMemo, useState, type ReactNode } from 'react';
import { CurrentMarketContext, type CurrentMarketValue } from './contexts';
import { marketIdOfLabel } from './currentMarket';

/** The market a window is about: none in the main window until its market page sets one. */
export function CurrentMarketProvider({ label, isMainWindow, children }: { label: string; isMainWindow: boolean; children: ReactNode }) {
  const [currentActiveMarketId, setCurrentActiveMarketId] = useState<string | null>(() => (isMainWindow ? null : marketIdOfLabel(label)));
  const value = useMemo<CurrentMarketValue>(() => ({ currentActiveMarketId, setCurrentActiveMarketId }), [currentActiveMarketId]);
  return <CurrentMarketContext.Provider value={value}>{children}</CurrentMarketContext.Provider>;
}
