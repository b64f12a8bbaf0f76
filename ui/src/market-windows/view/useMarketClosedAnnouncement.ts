import { useEffect } from 'react';
import { CLOSE_REQUESTED, emit, heldListener, listenFrom } from '../../shell';
import { waitCloseGuard } from '../closeGuard';

/** Tells every window once the user's close of this market's window has passed its close guard. */
export function useMarketClosedAnnouncement(marketId: string | null) {
  useEffect(() => {
    if (!marketId) return undefined;
    return heldListener(
      listenFrom(CLOSE_REQUESTED, [null], () => {
        void waitCloseGuard().then((yes) => {
          if (yes) void emit('market-window-closed', { marketId }).catch((error: unknown) => console.error('market-window-closed emit failed:', error));
        });
      }),
    );
  }, [marketId]);
}
