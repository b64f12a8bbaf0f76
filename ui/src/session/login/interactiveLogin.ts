import type { StoredJurisdiction } from '../jurisdiction';
import type { InteractiveLoginResult } from '../loginSteps';
import { INTERACTIVE_OPEN_TIMEOUT_MS, INTERACTIVE_OVERALL_TIMEOUT_MS } from './loginCodes';

export const INTERACTIVE_LOGIN_EVENT = 'interactive-login-result';
const REDIRECT_PATH = '/kelvarin-auth-complete';

export interface InteractiveLoginDeps {
  readonly invoke: (command: string, args?: Record<string, unknown>) => Promise<unknown>;
  /** Subscribes to an event addressed to this window; answers the unsubscribe function. */
  readonly listen: (event: string, handler: (payload: unknown) => void) => Promise<() => void>;
  readonly log: (event: string, detail: string) => void;
  readonly setTimer: (run: () => void, ms: number) => unknown;
  readonly clearTimer: (handle: unknown) => void;
}

/** The origin of the row's sign-on host; null when its login URL has none. */
export function exchangeOrigin(exchange: StoredJurisdiction): string | null {
  try {
    const { origin } = new URL(exchange.loginUrl ?? '');
    return origin === 'null' ? null : origin;
  } catch {
    return null;
  }
}

export const interactiveRedirectTarget = (origin: string) => `${origin}${REDIRECT_PATH}`;

export function buildInteractiveLoginUrl(origin: string, appKey: string): string {
  const query = new URLSearchParams([['product', appKey], ['redirectMethod', 'GET'], ['url', interactiveRedirectTarget(origin)]]);
  return `${origin}/view/login?${query.toString()}`;
}

const failed = (errorCode: string): InteractiveLoginResult => ({ outcome: 'error', token: null, lastLoginDate: null, errorCode });
const CANCELLED: InteractiveLoginResult = Object.freeze({ outcome: 'cancelled', token: null, lastLoginDate: null, errorCode: null });
const filledOrNull = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);

function resultOf(payload: unknown): InteractiveLoginResult {
  const value = (payload ?? {}) as Record<string, unknown>;
  return {
    outcome: filledOrNull(value.outcome) ?? 'error',
    token: filledOrNull(value.token),
    lastLoginDate: filledOrNull(value.lastLoginDate),
    errorCode: filledOrNull(value.errorCode),
  };
}

export const closeInteractiveLogin = (deps: Pick<InteractiveLoginDeps, 'invoke'>) =>
  deps.invoke('close_betfair_login').then(() => undefined, () => undefined);

/** Drives one single-sign-on window: one answer, whichever of result, abort or time-out comes first. */
export async function runInteractiveLogin(
  deps: InteractiveLoginDeps,
  { exchange, signal }: { exchange: StoredJurisdiction; signal?: AbortSignal },
): Promise<InteractiveLoginResult> {
  const origin = exchangeOrigin(exchange);
  if (!origin) throw new Error('interactive login: unknown exchange host');
  if (!exchange.appKey) throw new Error('interactive login: missing app key');
  return new Promise<InteractiveLoginResult>((resolve, reject) => {
    let settled = false;
    let unlisten: (() => void) | null = null;
    const timers: unknown[] = [];
    let openTimer: unknown = null;
    const settle = (finish: () => void) => {
      if (settled) return;
      settled = true;
      timers.forEach((handle) => deps.clearTimer(handle));
      unlisten?.();
      signal?.removeEventListener('abort', onAbort);
      finish();
    };
    const closeAnd = (result: InteractiveLoginResult) => {
      void closeInteractiveLogin(deps);
      settle(() => resolve(result));
    };
    function onAbort() {
      closeAnd(CANCELLED);
    }
    deps
      .listen(INTERACTIVE_LOGIN_EVENT, (payload) => settle(() => resolve(resultOf(payload))))
      .then(
        (stop) => {
          if (settled) return stop();
          unlisten = stop;
          if (signal?.aborted) return onAbort();
          signal?.addEventListener('abort', onAbort, { once: true });
          openTimer = deps.setTimer(() => {
            deps.log('interactive-login-timeout', `phase=open elapsedMs=${INTERACTIVE_OPEN_TIMEOUT_MS}`);
            closeAnd(failed('WINDOW_OPEN_TIMEOUT'));
          }, INTERACTIVE_OPEN_TIMEOUT_MS);
          timers.push(openTimer);
          timers.push(
            deps.setTimer(() => {
              deps.log('interactive-login-timeout', `phase=overall elapsedMs=${INTERACTIVE_OVERALL_TIMEOUT_MS}`);
              closeAnd(failed('LOGIN_TIMED_OUT'));
            }, INTERACTIVE_OVERALL_TIMEOUT_MS),
          );
          deps
            .invoke('open_betfair_login', {
              loginUrl: buildInteractiveLoginUrl(origin, exchange.appKey!),
              redirectTarget: interactiveRedirectTarget(origin),
            })
            .then(
              () => deps.clearTimer(openTimer),
              (error: unknown) => settle(() => reject(error instanceof Error ? error : new Error(String(error)))),
            );
        },
        (error: unknown) => {
          deps.log('interactive-login-listen-failed', `err=${(error as { message?: unknown })?.message ?? String(error)}`);
          settle(() => resolve(failed('LISTENER_FAILED')));
        },
      );
  });
}
