import { useSyncExternalStore } from 'react';
import { cancellingBets } from './cancellingBets';
import { pendingBetEngine } from './page';

/** The trigger engine's change counter: a view re-reads its rows whenever it moves. */
export const usePendingBets = (): number =>
  useSyncExternalStore(pendingBetEngine.subscribe, pendingBetEngine.getVersion, pendingBetEngine.getVersion);

export const useCancellingBets = (): ReadonlySet<string> =>
  useSyncExternalStore(cancellingBets.subscribe, cancellingBets.getSnapshot, cancellingBets.getSnapshot);
