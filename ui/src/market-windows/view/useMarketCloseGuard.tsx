import { useEffect, useRef, useState } from 'react';
import { useMarketStore } from '../../market-data';
import { pendingBetEngine } from '../../orders';
import { CLOSE_REQUESTED, emit, invoke, listenFrom } from '../../shell';
import { useUserSettings } from '../../storage';
import { registerCloseGuard, waitCloseGuard } from '../closeGuard';
import { assessClose, closeAsks, closeReason, type CloseAssessment, type CloseReason } from './closeReason';

export const CLOSING_VEIL_MS = 4020;

export interface CloseQuestion extends CloseAssessment {
  readonly reason: Exclude<CloseReason, null>;
  readonly answer: (yes: boolean) => void;
}

/** The market view's close guard: asks first while the user holds a position, unmatched bets or armed triggers. */
export function useMarketCloseGuard(marketId: string | null) {
  const store = useMarketStore();
  const { settings } = useUserSettings();
  const warn = useRef(settings.global?.warnOnCloseWithPosition !== false);
  warn.current = settings.global?.warnOnCloseWithPosition !== false;
  const [question, setQuestion] = useState<CloseQuestion | null>(null);

  useEffect(() => {
    if (!marketId) return undefined;
    let pending: ((yes: boolean) => void) | null = null;
    const unregister = registerCloseGuard({
      ask: async () => {
        const value = store.getSnapshot();
        const exposure = Object.values(value?.marketBalance?.byRunner ?? {}).reduce((worst, runner) => Math.min(worst, runner.exposure ?? 0), 0);
        const triggers = (value?.currentMarket?.runners ?? []).flatMap((runner) =>
          pendingBetEngine.getActiveBySelection(marketId, runner.selectionId).map((bet) => String(bet.status)));
        const assessment = assessClose(exposure, value?.unMatchedBets.length ?? 0, triggers);
        const reason = closeReason(assessment);
        if (!closeAsks(reason, warn.current) || reason === null) return true;
        await invoke('plugin:window|unminimize').catch(() => undefined);
        await invoke('plugin:window|set_focus').catch(() => undefined);
        return new Promise<boolean>((resolve) => {
          pending = resolve;
          setQuestion({ ...assessment, reason, answer: (yes) => {
            pending = null;
            setQuestion(null);
            resolve(yes);
          } });
        });
      },
      abort: () => {
        pending?.(false);
        pending = null;
        setQuestion(null);
      },
    });
    let stop: (() => void) | null = null;
    let gone = false;
    listenFrom(CLOSE_REQUESTED, [null], () => {
      void waitCloseGuard().then((yes) => {
        if (yes) void emit('market-window-closed', { marketId }).catch((error: unknown) => console.error('market-window-closed emit failed:', error));
      });
    }).then((unlisten) => (gone ? unlisten() : (stop = unlisten)), () => undefined);
    return () => {
      gone = true;
      stop?.();
      unregister();
    };
  }, [marketId, store]);

  return question;
}
