/** The inactivity logout: 24 hours without a placement. */
export const LOGOUT_TIMER_SECONDS = 86_400;
const WARN_AT_SECONDS = 60;

export const LOGOUT_WARNING_TEXT = "If you don't place a bet, you will be automatically logged out in less than a minute.";

export interface Countdown {
  readonly timeLeft: number;
  /** The one-minute warning was shown in this countdown. */
  readonly warned: boolean;
}

export const freshCountdown: Countdown = Object.freeze({ timeLeft: LOGOUT_TIMER_SECONDS, warned: false });

export interface CountdownTick {
  readonly next: Countdown;
  readonly warn: boolean;
  readonly logout: boolean;
}

/** One second of the countdown: the warning once in its last minute, the logout at zero. */
export function tickCountdown({ timeLeft, warned }: Countdown): CountdownTick {
  const left = Math.max(0, timeLeft - 1);
  if (left === 0) return { next: freshCountdown, warn: false, logout: true };
  const warn = left <= WARN_AT_SECONDS && !warned;
  return { next: { timeLeft: left, warned: warned || warn }, warn, logout: false };
}
