import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { currentWindowLabel, MAIN_WINDOW_LABEL, useInterval } from '../../utils';
import { useMarketRequests } from '../requests/useMarketRequests';
import { emptyOpenBets, refreshOpenBets, type OpenBetsState } from './openBetsRefresh';

export const OPEN_BETS_REFRESH_MS = 30_000;

export interface OpenBetsValue {
  readonly openBets: OpenBetsState['openBets'];
  readonly openBetsMarkets: OpenBetsState['openBetsMarkets'];
  readonly fetchOpenBets: () => Promise<void>;
}

const OpenBetsContext = createContext<OpenBetsValue | null>(null);

/** The account's current orders on every market, kept fresh by "main". */
export function OpenBetsProvider({ children }: { children: ReactNode }) {
  const requests = useMarketRequests();
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;
  const active = isMain && requests !== undefined;
  const [state, setState] = useState<OpenBetsState>(emptyOpenBets);
  const latest = useRef(state);
  latest.current = state;

  const fetchOpenBets = useCallback(async () => {
    if (!requests) return;
    try {
      const next = await refreshOpenBets(latest.current, requests);
      latest.current = next;
      setState(next);
    } catch (error) {
      console.error('[openBets] refresh failed', error instanceof Error ? error.message : error);
    }
  }, [requests]);

  useEffect(() => {
    if (active) void fetchOpenBets();
  }, [active, fetchOpenBets]);
  useInterval(() => void fetchOpenBets(), active ? OPEN_BETS_REFRESH_MS : null);

  const value = useMemo<OpenBetsValue>(
    () => ({ openBets: state.openBets, openBetsMarkets: state.openBetsMarkets, fetchOpenBets }),
    [state, fetchOpenBets],
  );
  return <OpenBetsContext.Provider value={value}>{children}</OpenBetsContext.Provider>;
}

export function useOpenBets(): OpenBetsValue {
  const value = useContext(OpenBetsContext);
  if (!value) throw new Error('OpenBetsContext must be used within the OpenBetsProvider');
  return value;
}
