import type { KeepAliveResult } from '../keepAliveScheduler';

export const SESSION_RESTART_BUDGET = 3;
export const SESSION_RESTART_WINDOW_MS = 600000;
export const SESSION_VERIFY_TIMEOUT_MS = 35000;
export const SESSION_DEAD_EVENT = 'session-dead';

export type Verdict = 'alive' | 'inconclusive';

export interface WatchdogDeps {
  readonly now: () => number;
  readonly log: (event: string, detail: string) => void;
  /** A keep-alive with reason "verify", joined with any call in flight. */
  readonly verify: () => Promise<KeepAliveResult>;
  readonly restartStream: () => Promise<unknown>;
  readonly emitDead: () => Promise<unknown>;
  readonly hasAccountService: () => boolean;
  readonly setTimer: (run: () => void, ms: number) => unknown;
  readonly clearTimer: (handle: unknown) => void;
  readonly modals: {
    readonly anyOpen: () => boolean;
    readonly expiredOpen: () => boolean;
    readonly openExpired: () => void;
    readonly closeExpired: () => void;
    readonly openBlocked: () => void;
    readonly openCapped: (count: number) => void;
  };
  readonly warn: (...parts: unknown[]) => void;
  readonly restartWindowMs?: number;
  readonly verifyTimeoutMs?: number;
}

/**
 * The main window's answer to a session the exchange ended: probe with a keep-alive, restart the
 * stream, and after three restarts within ten minutes declare the session dead.
 */
export function createSessionWatchdog(deps: WatchdogDeps) {
  const windowMs = deps.restartWindowMs ?? SESSION_RESTART_WINDOW_MS;
  const verifyTimeoutMs = deps.verifyTimeoutMs ?? SESSION_VERIFY_TIMEOUT_MS;
  let restarts: number[] = [];
  let dead = false;
  let verifying = false;
  let blockedShown = false;
  let cappedShown = false;

  async function probe(): Promise<Verdict> {
    let timer: unknown = null;
    const timeout = new Promise<'timeout'>((resolve) => {
      timer = deps.setTimer(() => resolve('timeout'), verifyTimeoutMs);
    });
    try {
      const result = await Promise.race([deps.verify(), timeout]);
      if (result === 'timeout') {
        deps.log('session-verify-timeout', `afterMs=${verifyTimeoutMs}`);
        return 'inconclusive';
      }
      if (result?.status === 'alive') return 'alive';
      deps.log('session-verify-inconclusive', `status=${result?.status ?? 'none'}`);
      return 'inconclusive';
    } catch (error) {
      deps.log('session-verify-threw', String((error as Error)?.message ?? error).slice(0, 80));
      return 'inconclusive';
    } finally {
      deps.clearTimer(timer);
    }
  }

  // Logouts during a verification are dropped; one during the restart that follows it is the
  // restarted stream's own failure, which can come before the restart has answered: it is handled
  // once the restart is done, or a session that stays dead would never be declared so.
  let restarting = false;
  let logoutWhileRestarting: string | null = null;

  async function onStreamLogout(trigger = 'stream'): Promise<void> {
    if (!deps.hasAccountService()) return;
    if (verifying) {
      if (restarting) logoutWhileRestarting = trigger;
      return;
    }
    if (dead) {
      if (deps.modals.expiredOpen()) return;
      dead = false;
    }
    verifying = true;
    try {
      deps.log('session-verify', `trigger=${trigger}`);
      const verdict = await probe();
      deps.log('session-verify-result', `verdict=${verdict} trigger=${trigger}`);
      const now = deps.now();
      restarts = restarts.filter((at) => now - at < windowMs);
      if (restarts.length < SESSION_RESTART_BUDGET) {
        deps.log('session-restart', `attempt=${restarts.length + 1} verdict=${verdict}`);
        restarting = true;
        try {
          await deps.restartStream();
          restarts.push(deps.now());
        } catch (error) {
          deps.log('session-restart-failed', String((error as Error)?.message ?? error).slice(0, 120));
        } finally {
          restarting = false;
        }
      } else {
        deps.log('session-restart-budget-exhausted', `window=${windowMs}ms`);
        dead = true;
        await deps.emitDead().catch(() => undefined);
        deps.modals.openExpired();
      }
    } finally {
      verifying = false;
    }
    const again = logoutWhileRestarting;
    logoutWhileRestarting = null;
    if (again !== null) await onStreamLogout(again);
  }

  function onSessionAlive(): void {
    restarts = [];
    if (!dead) return;
    if (deps.modals.expiredOpen()) {
      deps.modals.closeExpired();
      deps.log('session-modal-closed', 'reason=keepalive-alive');
    }
    dead = false;
  }

  function onRetryLater(): void {
    if (blockedShown || deps.modals.anyOpen()) return;
    blockedShown = true;
    deps.modals.openBlocked();
  }

  function onConnected(): void {
    blockedShown = false;
  }

  function onMarketsCapped(ids: unknown): void {
    const list = Array.isArray(ids) ? ids : [];
    if (list.length === 0) {
      cappedShown = false;
      return;
    }
    deps.warn(`[stream] market union exceeded the 50-market cap — ${list.length} market(s) not subscribed:`, list);
    if (cappedShown) return;
    cappedShown = true;
    deps.modals.openCapped(list.length);
  }

  return { onStreamLogout, onSessionAlive, onRetryLater, onConnected, onMarketsCapped, restartCount: () => restarts.length };
}

export type SessionWatchdog = ReturnType<typeof createSessionWatchdog>;
