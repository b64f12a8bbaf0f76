import { useEffect, useRef, useState, type FormEvent } from 'react';
import { Button, ModalSheet } from '../../kit';
import { i18n, useTranslator } from '../../locales';
import { useCore } from '../CoreProvider';

const codeText = (code: string) => {
  const key = `login.betfairError.${code}`;
  return i18n.exists(key) ? String(i18n.t(key)) : code;
};

/** Renews a session the exchange ended, keeping every window as it is. */
export function SessionExpiredModal({ onClose }: { onClose: () => void }) {
  const t = useTranslator();
  const { reLoginUser, reLoginUserInteractive, loginUsername, need2FA, should2FA, logoutUser, exchangeToken, exchange } = useCore();
  const [waiting, setWaiting] = useState(false);
  const [submitting, setSubmitting] = useState(false);
  const [user, setUser] = useState(loginUsername ?? '');
  const [password, setPassword] = useState('');
  const [code, setCode] = useState('');
  const [error, setError] = useState<string | null>(null);
  const abort = useRef<AbortController | null>(null);
  const first = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    first.current?.focus();
    return () => abort.current?.abort();
  }, []);

  const windowSignIn = async () => {
    const controller = new AbortController();
    abort.current = controller;
    setWaiting(true);
    setError(null);
    try {
      const answer = await reLoginUserInteractive({ signal: controller.signal });
      if ('ok' in answer) onClose();
      else if ('errorCode' in answer) setError(codeText(answer.errorCode));
    } catch (thrown) {
      setError(codeText(String((thrown as Error)?.message ?? thrown)));
    } finally {
      abort.current = null;
      setWaiting(false);
    }
  };
  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setSubmitting(true);
    setError(null);
    try {
      await reLoginUser({ password, auth2faCode: code, login: user });
      onClose();
    } catch (thrown) {
      const message = String((thrown as Error)?.message ?? thrown);
      if (message === 'MISSING_USERNAME') setError(t('network.sessionExpiredNeedUsername'));
      else if (message === 'STRONG_AUTH_CODE_REQUIRED') should2FA(true);
      else if (message === 'INVALID_USERNAME_OR_PASSWORD') setError(t('network.sessionExpiredWrongPassword'));
      else setError(message);
    } finally {
      setSubmitting(false);
    }
  };
  const logout = () => {
    onClose();
    void logoutUser({ exchangeToken: exchangeToken ?? '', exchange, keepUsername: false, reason: 'session-expired-modal' });
  };

  return (
    <div data-testid="session-expired-modal" className="w-[24rem] max-w-[90vw]">
      <ModalSheet title={t('network.sessionExpiredTitle')}>
        <p className="mb-3">{t('network.sessionExpiredBody')}</p>
        <button
          ref={first}
          type="button"
          data-testid="session-expired-betfair"
          disabled={waiting}
          onClick={() => void windowSignIn()}
          className="qx-btn qx-btn--md w-full justify-center !border-[var(--qx-pos)] !bg-[var(--qx-pos)] font-semibold !text-[#052e16]"
        >
          {t(waiting ? 'login.betfairSignInWaiting' : 'login.betfairSignIn')}
        </button>
        <p className="mt-1 text-center text-xs text-[var(--qx-t3)]">{t('login.betfairSignInHint')}</p>
        {waiting ? (
          <button type="button" data-testid="session-expired-betfair-cancel" className="mt-1 w-full text-xs underline" onClick={() => abort.current?.abort()}>
            {t('network.sessionExpiredCancel')}
          </button>
        ) : null}
        <div className="my-3 flex items-center gap-2 text-xs text-[var(--qx-t3)]">
          <hr className="flex-1 border-[var(--qx-line)]" />
          {t('network.sessionExpiredOrPassword')}
          <hr className="flex-1 border-[var(--qx-line)]" />
        </div>
        <form className="flex flex-col gap-2" onSubmit={(event) => void submit(event)}>
          <input
            data-testid="session-expired-username"
            aria-label={t('login.usernamePlaceholder')}
            placeholder={t('login.usernamePlaceholder')}
            className="qx-inp qx-inp--md w-full"
            readOnly={!!loginUsername}
            value={loginUsername ?? user}
            onChange={(e) => setUser(e.target.value)}
          />
          <input
            data-testid="session-expired-password"
            type="password"
            aria-label={t('login.passwordPlaceholder')}
            placeholder={t('login.passwordPlaceholder')}
            className="qx-inp qx-inp--md w-full"
            value={password}
            onChange={(e) => setPassword(e.target.value)}
          />
          {need2FA ? (
            <input
              data-testid="session-expired-2fa"
              aria-label={t('login.auth2faPlaceholder')}
              placeholder={t('login.auth2faPlaceholder')}
              className="qx-inp qx-inp--md w-full"
              value={code}
              onChange={(e) => setCode(e.target.value)}
            />
          ) : null}
          {error ? <p data-testid="session-expired-error" role="alert" className="text-xs text-[var(--qx-neg)]">{error}</p> : null}
          <Button
            type="submit"
            size="md"
            tone="solid"
            data-testid="session-expired-submit"
            disabled={submitting || password === '' || (loginUsername ?? user) === ''}
            className="w-full justify-center"
          >
            {submitting ? '…' : t('login.loginButton')}
          </Button>
        </form>
        <Button tone="danger" data-testid="session-expired-logout" className="mt-3 w-full justify-center" onClick={logout}>
          {t('network.sessionExpiredLogout')}
        </Button>
      </ModalSheet>
    </div>
  );
}
