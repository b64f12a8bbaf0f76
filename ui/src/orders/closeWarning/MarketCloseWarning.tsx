import { useEffect, useRef, useState } from 'react';
import { useActiveMarketsStore, type MarketState } from '../../market-data';
import { registerCloseGuard } from '../../market-windows';
import { useUserSettings } from '../../storage';
import { pendingBetEngine } from '../triggers/page';
import { isLive } from '../triggers/types';
import { ClosePositionsWarningModal } from './ClosePositionsWarningModal';
import {
  isCloseWarningDisabled, isCloseWarningSetting, summariseOpenPosition, WARN_ON_CLOSE_WITH_POSITION_PATH, type OpenPosition,
} from './openPosition';

const liveTriggers = (marketId: string) => pendingBetEngine.store.byMarket(marketId).filter((record) => isLive(record.status)).length;

/**
 * The close guard of a market's window: closing with a position, unmatched bets or armed triggers
 * asks first; nothing else holds the close.
 */
export function MarketCloseWarning({ marketId }: { marketId: string }) {
  const store = useActiveMarketsStore();
  const { settings, updateSettings } = useUserSettings();
  const [asking, setAsking] = useState<OpenPosition | null>(null);
  const [optedOut, setOptedOut] = useState(false);
  const answer = useRef<((yes: boolean) => void) | null>(null);
  const latest = useRef({ settings, optedOut });
  latest.current = { settings, optedOut };

  useEffect(() => {
    const release = registerCloseGuard({
      ask: () => {
        const market = store.getLiveSnapshot()[marketId] as MarketState | undefined;
        const summary = summariseOpenPosition(market, { triggers: liveTriggers(marketId) });
        const warnOnClose = (latest.current.settings.global as { warnOnCloseWithPosition?: unknown } | undefined)?.warnOnCloseWithPosition;
        if (summary.reason === null || isCloseWarningDisabled(summary.reason, { warnOnClose })) return true;
        answer.current?.(false);
        setOptedOut(false);
        setAsking(summary);
        return new Promise<boolean>((resolve) => (answer.current = resolve));
      },
      abort: () => {
        answer.current?.(false);
        answer.current = null;
        setAsking(null);
      },
    });
    return () => {
      answer.current?.(true);
      answer.current = null;
      release();
    };
  }, [store, marketId]);

  const finish = (yes: boolean) => {
    if (yes && latest.current.optedOut) updateSettings(WARN_ON_CLOSE_WITH_POSITION_PATH, false);
    answer.current?.(yes);
    answer.current = null;
    setAsking(null);
  };
  return (
    <ClosePositionsWarningModal
      isOpen={asking !== null}
      exposure={asking?.exposure}
      bets={asking?.bets}
      triggers={asking?.triggers}
      reason={asking?.reason ?? 'position'}
      canOptOut={asking !== null && isCloseWarningSetting(asking.reason)}
      optedOut={optedOut}
      onOptOutChange={setOptedOut}
      onConfirm={() => finish(true)}
      onCancel={() => finish(false)}
    />
  );
}
