import { useCallback } from 'react';
import { toast } from 'react-toastify';
import { useServices } from '../../app/providers/Services';
import type { Bet } from '../../market-data';

export type CancelKind = 'back' | 'lay' | 'all';

const NOTHING: Record<CancelKind, string> = {
  back: 'no unmatched back bets to cancel',
  lay: 'no unmatched lay bets to cancel',
  all: 'no unmatched bets to cancel',
};

const ofKind = (bets: readonly Bet[], kind: CancelKind) =>
  kind === 'all' ? bets : bets.filter((bet) => String(bet.side ?? '').toLowerCase() === kind);

/** Cancels the listed unmatched bets of one kind with one request for the market, or says there are none. */
export function useCancelUnmatched(marketId: string | null, bets: readonly Bet[]) {
  const { betService } = useServices();
  return useCallback(
    (kind: CancelKind, only?: readonly Bet[]) => {
      const chosen = only ?? ofKind(bets, kind);
      if (chosen.length === 0 || !marketId) {
        toast.info(NOTHING[kind]);
        return;
      }
      void betService?.cancelBet({ bets: chosen as never, marketId });
    },
    [betService, bets, marketId],
  );
}
