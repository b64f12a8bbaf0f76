import { createContext, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { invoke } from '../../utils';
import type { MarketSession } from '../active/windowRole';
import { registrationArgs, registrationKey } from './registration';

export const REGISTER_AFTER_MS = 120;

export interface ActiveMarketIdsValue {
  readonly activeMarketIds: readonly string[];
  setActiveMarketIds(ids: readonly string[] | ((ids: readonly string[]) => readonly string[])): void;
  readonly activeMarketIdsRef: { readonly current: readonly string[] };
}

export const ActiveMarketIdsContext = createContext<ActiveMarketIdsValue | null>(null);

export function useActiveMarketIds(): ActiveMarketIdsValue {
  const value = useContext(ActiveMarketIdsContext);
  if (!value) throw new Error('ActiveMarketIdsContext must be used within the ActiveMarketIdsProvider');
  return value;
}

/** The main window's open market ids, kept registered with the native side while a session is. */
export function ActiveMarketIdsProvider({ isMainWindow, session, children }: { isMainWindow: boolean; session: MarketSession; children: ReactNode }) {
  const [activeMarketIds, setIds] = useState<readonly string[]>([]);
  const idsRef = useRef<readonly string[]>(activeMarketIds);
  idsRef.current = activeMarketIds;
  const registeredKey = useRef('');
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const { appKey, streamUrl, streamPort, exchangeToken, isLoggedIn, shouldBlockUpdates } = session;
  const idText = activeMarketIds.join('\n');

  useEffect(() => {
    if (!isLoggedIn) {
      setIds((ids) => (ids.length === 0 ? ids : []));
      registeredKey.current = '';
    }
  }, [isLoggedIn]);

  useEffect(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    if (!isMainWindow || !appKey || !streamUrl || shouldBlockUpdates.current) return;
    if (!exchangeToken || !isLoggedIn) {
      registeredKey.current = '';
      invoke('stop_stream').catch(() => undefined);
      return;
    }
    const ids = idsRef.current;
    const key = registrationKey(appKey, streamUrl, exchangeToken, ids);
    if (key === registeredKey.current) return;
    timer.current = setTimeout(() => {
      timer.current = null;
      invoke('register_window_markets', registrationArgs('main', ids, { appKey, streamUrl, streamPort, ssoid: exchangeToken })).then(
        () => (registeredKey.current = key),
        () => undefined,
      );
    }, REGISTER_AFTER_MS);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isMainWindow, appKey, streamUrl, streamPort, exchangeToken, isLoggedIn, idText]);

  useEffect(() => () => void (timer.current !== null && clearTimeout(timer.current)), []);

  const value = useMemo<ActiveMarketIdsValue>(
    () => ({
      activeMarketIds,
      setActiveMarketIds: (ids) => setIds((previous) => (typeof ids === 'function' ? ids(previous) : ids)),
      activeMarketIdsRef: idsRef,
    }),
    [activeMarketIds],
  );
  return <ActiveMarketIdsContext.Provider value={value}>{children}</ActiveMarketIdsContext.Provider>;
}
