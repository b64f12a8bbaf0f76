import { useEffect } from 'react';
import { cancellingBets, pendingBetEngine, useCountdownStore, useOpenBets, type BetActions } from '../../orders';
import { useServices } from '../providers/Services';

export interface OrdersTestHook {
  readonly betService: () => BetActions | null;
  readonly countdowns: () => Readonly<Record<string, number>>;
  readonly cancelling: () => readonly string[];
  readonly triggers: () => unknown[];
  readonly engine: typeof pendingBetEngine;
  readonly openBets: () => readonly unknown[];
  readonly fetchOpenBets: () => Promise<void>;
}

/** Hands this window's bet service and order state to a WebDriver test; renders nothing. */
export function OrdersHook() {
  const { betService } = useServices();
  const store = useCountdownStore();
  const { openBets, fetchOpenBets } = useOpenBets();
  useEffect(() => {
    window.__KELVARIN_TEST__ = {
      ...window.__KELVARIN_TEST__,
      orders: {
        betService: () => betService,
        countdowns: () => store.getActiveSnapshot(),
        cancelling: () => [...cancellingBets.getSnapshot()],
        triggers: () => pendingBetEngine.store.all(),
        engine: pendingBetEngine,
        openBets: () => openBets,
        fetchOpenBets,
      },
    };
  }, [betService, store, openBets, fetchOpenBets]);
  return null;
}
