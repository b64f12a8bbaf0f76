import { useEffect, useRef, useState } from 'react';
import { useTranslator } from '../../../locales';
import { useGlobalSearch } from '../../navigation/GlobalSearchProvider';
import { useMarketEvents } from '../feed/MarketEventsProvider';

const SESSION_CODES = ['INVALID_SESSION_INFORMATION', 'NO_SESSION'];

export const isSessionError = (error: { message: string; code: string | null } | null) =>
  Boolean(error && SESSION_CODES.some((code) => error.code === code || error.message.includes(code)));

/** What an empty list shows: the feed's failure with a retry (and a new sign-in for a session error), or "No Events Found...". */
export function EmptyState({ signIn }: { signIn?: (signal: AbortSignal) => Promise<boolean> }) {
  const t = useTranslator();
  const { lastError, refetchEvents } = useMarketEvents();
  const { globalSearch, setGlobalSearch } = useGlobalSearch();
  const [waiting, setWaiting] = useState(false);
  const running = useRef<AbortController | null>(null);
  useEffect(() => () => running.current?.abort(), []);

  if (lastError) {
    const session = isSessionError(lastError);
    const startSignIn = async () => {
      if (!signIn || running.current) return;
      const control = new AbortController();
      running.current = control;
      setWaiting(true);
      try {
        if (await signIn(control.signal)) await refetchEvents();
      } finally {
        running.current = null;
        setWaiting(false);
      }
    };
    return (
      <div data-testid="home-events-error" className="flex flex-col items-center gap-2 p-6 text-xs">
        <div className="text-red-400">{t(session ? 'network.eventsLoadFailedSession' : 'network.eventsLoadFailed')}</div>
        {session && signIn ? (
          <div className="flex items-center gap-2">
            <button type="button" data-testid="events-session-signin" disabled={waiting} onClick={() => void startSignIn()}
              className="rounded bg-[var(--qx-acc)] px-3 py-1 text-black disabled:opacity-60">
              {t(waiting ? 'login.betfairSignInWaiting' : 'login.betfairSignIn')}
            </button>
            {waiting ? (
              <button type="button" data-testid="events-session-signin-cancel" onClick={() => running.current?.abort()} className="underline">
                {t('network.sessionExpiredCancel')}
              </button>
            ) : null}
          </div>
        ) : null}
        <button type="button" onClick={() => void refetchEvents()} className="rounded border border-[var(--qx-line)] px-3 py-1">{t('network.eventsRetry')}</button>
      </div>
    );
  }
  return (
    <div data-testid="home-events-empty" className="flex flex-col items-center gap-2 p-6 text-xs text-[var(--qx-t3)]">
      <div>{t('shared.noEvents')}</div>
      {globalSearch ? (
        <button type="button" onClick={() => setGlobalSearch('')} className="rounded border border-[var(--qx-line)] px-3 py-1">{t('shared.clearSearch')}</button>
      ) : null}
    </div>
  );
}
