import { createContext, useCallback, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from 'react';
import { createCountdownStore, type CountdownStore } from './countdownStore';

export interface CountdownData {
  readonly startCountdown: (key: string, seconds: number) => void;
  readonly stopCountdown: (key: string) => void;
}

const CountdownStoreContext = createContext<CountdownStore | null>(null);

/** The window's bet-delay countdowns. */
export function CountdownDataProvider({ children }: { children: ReactNode }) {
  const [store] = useState(() => createCountdownStore());
  useEffect(() => () => store.dispose(), [store]);
  return <CountdownStoreContext.Provider value={store}>{children}</CountdownStoreContext.Provider>;
}

export function useCountdownStore(): CountdownStore {
  const store = useContext(CountdownStoreContext);
  if (!store) throw new Error('CountdownDataContext must be used within the CountdownDataProvider');
  return store;
}

export function useCountdownData(): CountdownData {
  const store = useCountdownStore();
  return useMemo(() => ({ startCountdown: store.startCountdown, stopCountdown: store.stopCountdown }), [store]);
}

/** Seconds left under the key, or nothing when no countdown runs. */
export function useCountdownDataForKey(key: string): number | undefined {
  const store = useCountdownStore();
  const subscribe = useCallback((listener: () => void) => store.subscribeKey(key, listener), [store, key]);
  const read = useCallback(() => store.getSnapshotForKey(key), [store, key]);
  return useSyncExternalStore(subscribe, read, read);
}
