import { useEffect, useMemo } from 'react';
import { toast } from 'react-toastify';
import { useCore, useLogoutTimer } from '../../session';
import type { EventSoundService } from '../../sounds-builder/playEventSound';
import { useUserSettings } from '../../storage';
import { createBetActions, type BetActions } from '../actions/createBetActions';
import { withTriggerEngine } from '../actions/withTriggerEngine';
import { useCountdownData } from '../countdowns/CountdownDataProvider';
import { pendingBetEngine } from '../triggers/page';
import { makeBetRequests } from '../transport/makeBetRequests';

const toasts = { success: (text: string) => toast.success(text), error: (text: string) => toast.error(text) };

/**
 * The window's bet service while logged in, null otherwise. The trigger engine gets the plain
 * actions, so its own orders never arm triggers, and the settings it places them with.
 */
export function useBetService(soundService: EventSoundService | null): BetActions | null {
  const { isLoggedIn, exchangeToken, exchange } = useCore();
  const { settings } = useUserSettings();
  const { startCountdown, stopCountdown } = useCountdownData();
  const { resetTimer } = useLogoutTimer();
  const language = settings.global.language;
  const actions = useMemo(() => {
    if (!isLoggedIn) return null;
    const core = createBetActions({
      exchange,
      makeBetRequests: () => makeBetRequests({ exchangeToken, exchange, language }),
      toast: toasts,
      startCountdown,
      stopCountdown,
      resetTimer,
      soundService,
      settings,
    });
    return { core, service: withTriggerEngine(core, pendingBetEngine) };
  }, [isLoggedIn, exchangeToken, exchange, language, startCountdown, stopCountdown, resetTimer, soundService, settings]);

  useEffect(() => {
    pendingBetEngine.setBetService(actions?.core ?? null);
    pendingBetEngine.setSettings({ settings, marketDefinitions: {} });
  }, [actions, settings]);
  return actions?.service ?? null;
}
