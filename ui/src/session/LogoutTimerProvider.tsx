import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { toast } from 'react-toastify';
import { isWindowLabel } from '../storage';
import { currentWindowLabel, emitTo, listen, MAIN_WINDOW_LABEL, useInterval } from '../utils';
import { useCore } from './CoreProvider';
import { freshCountdown, LOGOUT_WARNING_TEXT, tickCountdown, type Countdown } from './logoutCountdown';

export const TIMER_RESET_EVENT = 'timer-reset';

export interface LogoutTimerValue {
  /** Seconds left; null in windows other than "main", which holds the one countdown. */
  readonly timeLeft: number | null;
  /** A placement happened: "main" starts the 24 hours again; other windows tell it to. */
  readonly resetTimer: () => void;
}

const LogoutTimerContext = createContext<LogoutTimerValue | null>(null);

/**
 * One inactivity countdown for the whole program, in "main", so a placement in any window
 * counts and no window left open logs the user out on its own.
 */
export function LogoutTimerProvider({ children }: { children: ReactNode }) {
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;
  const { isLoggedIn, exchange, exchangeToken, logoutUser } = useCore();
  const counting = isMain && isLoggedIn && exchange.hasLogoutTimer === true;
  const [countdown, setCountdown] = useState<Countdown>(freshCountdown);
  const current = useRef(countdown);
  current.current = countdown;
  const session = useRef({ exchangeToken, exchange, logoutUser });
  session.current = { exchangeToken, exchange, logoutUser };

  const restart = useCallback(() => setCountdown(freshCountdown), []);
  useEffect(restart, [counting, exchange.name, exchangeToken, restart]);

  useInterval(
    () => {
      const { next, warn, logout } = tickCountdown(current.current);
      current.current = next;
      setCountdown(next);
      if (warn) toast.warning(LOGOUT_WARNING_TEXT);
      if (logout) {
        const { exchangeToken: token, exchange: row, logoutUser: end } = session.current;
        void end({ exchangeToken: token, exchange: row, keepUsername: true, reason: 'inactivity-timer' });
      }
    },
    counting ? 1000 : null,
  );

  useEffect(() => {
    if (!isMain) return undefined;
    const stop = listen(TIMER_RESET_EVENT, (event) => {
      if (isWindowLabel(event.source)) restart();
    }).catch(() => () => undefined);
    return () => void stop.then((unlisten) => unlisten());
  }, [isMain, restart]);

  const resetTimer = useCallback(() => {
    if (isMain) restart();
    else void emitTo(MAIN_WINDOW_LABEL, TIMER_RESET_EVENT).catch(() => undefined);
  }, [isMain, restart]);

  const value = useMemo<LogoutTimerValue>(
    () => ({ timeLeft: isMain ? countdown.timeLeft : null, resetTimer }),
    [isMain, countdown.timeLeft, resetTimer],
  );
  return <LogoutTimerContext.Provider value={value}>{children}</LogoutTimerContext.Provider>;
}

export function useLogoutTimer(): LogoutTimerValue {
  const value = useContext(LogoutTimerContext);
  if (!value) throw new Error('LogoutTimerContext must be used within the LogoutTimerProvider');
  return value;
}
