import { useEffect, useMemo, useRef, useState, type FormEvent } from 'react';
import { IoEye, IoEyeOff } from 'react-icons/io5';
import { useNavigate } from 'react-router';
import { Button, useLoading, useModal } from '../../kit';
import { i18n, LanguageSelect, useTranslator } from '../../locales';
import { useStorage } from '../../storage';
import { invoke, openExternalUrl, useOnlineStatus } from '../../utils';
import { useCore } from '../CoreProvider';
import { EXCHANGE_ACCOUNT_OPENING_URL, PRODUCT_WEBSITE } from '../exchangeConfig';
import type { StoredJurisdiction } from '../jurisdiction';
import { jurisdictionTable } from '../jurisdictionTable';
import { closeInteractiveLogin } from './interactiveLogin';
import { JurisdictionPicker } from './JurisdictionPicker';
import { RETRYABLE_INTERACTIVE_CODES } from './loginCodes';
import { ItalyClosedNotice } from './LoginNotices';
import { useWindowSignIn } from './useWindowSignIn';

export const REMEMBER_USER_KEY = 'rememberUser';
const ITALY = 'Italy';

interface RememberedUser {
  readonly value: boolean;
  readonly user: string;
}
const FORGET: RememberedUser = { value: false, user: '' };

export interface CommunityLinks {
  readonly community: string;
  readonly announcements: string;
}

const open = (url: string | undefined) => {
  if (url) openExternalUrl(url).catch((error: unknown) => console.error('open link failed', error));
};

/** The rows offered; a test build also offers a stored row the table does not hold (the fake exchange). */
function offeredRows(stored: StoredJurisdiction): readonly StoredJurisdiction[] {
  const known = jurisdictionTable.some((row) => row.name === stored.name);
  return __KELVARIN_TEST_BUILD__ && stored.name && !known ? [...jurisdictionTable, stored] : jurisdictionTable;
}

function errorTextOf(code: string): string {
  const key = `login.betfairError.${code}`;
  return i18n.exists(key) ? String(i18n.t(key)) : String(i18n.t('login.betfairError.UNKNOWN'));
}

export function LoginForm({ links }: { links: CommunityLinks }) {
  const t = useTranslator();
  const core = useCore();
  const navigate = useNavigate();
  const { startLoading } = useLoading();
  const { openModal, closeModal } = useModal();
  const { browserOnline } = useOnlineStatus();
  const [remembered, setRemembered] = useStorage<RememberedUser>(REMEMBER_USER_KEY, FORGET);
  const { isLoggedIn, exchange, need2FA, loginUsername, setExchange, setDefaultExchange } = core;

  const rows = offeredRows(exchange);
  const selected = useMemo(
    () => rows.find((row) => row.name === exchange.name) ?? jurisdictionTable[0]!,
    [rows, exchange.name],
  );
  // An effect of an older render may run after a newer choice was stored: decide on the stored one.
  useEffect(() => {
    if (!exchange.name) setDefaultExchange(jurisdictionTable[0]!);
  }, [exchange.name, setDefaultExchange]);
  useEffect(() => {
    if (isLoggedIn) navigate('/', { replace: true });
  }, [isLoggedIn, navigate]);

  const [login, setLogin] = useState('');
  const [password, setPassword] = useState('');
  const [auth2faCode, setAuth2faCode] = useState('');
  const [showPassword, setShowPassword] = useState(false);
  const [remember, setRemember] = useState(false);
  const [doorOpen, setDoorOpen] = useState(false);
  const typed = useRef(false);
  useEffect(() => {
    if (typed.current) return;
    if (remembered.value) {
      setLogin(remembered.user);
      setRemember(true);
    } else if (loginUsername) {
      setLogin(loginUsername);
    }
  }, [remembered, loginUsername]);

  const form = useRef<HTMLDivElement>(null);
  const loginField = useRef<HTMLInputElement>(null);
  const passwordField = useRef<HTMLInputElement>(null);
  const codeField = useRef<HTMLInputElement>(null);
  const closeWindowButton = useRef<HTMLButtonElement>(null);

  const reveal = (polite: boolean) => {
    setDoorOpen(true);
    if (polite && form.current?.contains(document.activeElement)) return;
    requestAnimationFrame(() => {
      const target = need2FA ? codeField.current : login ? passwordField.current : loginField.current;
      target?.focus();
    });
  };
  const signIn = useWindowSignIn({
    run: core.loginUserInteractive,
    onSuccess: () => setRemembered(FORGET),
    onPreferForm: () => reveal(true),
  });
  const { busy, errorCode, cancelled, phase, windowHidden, preferForm } = signIn.state;

  useEffect(() => {
    if (!need2FA) return;
    setDoorOpen(true);
    requestAnimationFrame(() => codeField.current?.focus());
  }, [need2FA]);
  useEffect(() => {
    if (errorCode === 'LOGIN_WINDOW_ALREADY_OPEN') closeWindowButton.current?.focus();
  }, [errorCode]);

  const italyClosed = () => openModal({ Component: ItalyClosedNotice, componentProps: { onClose: closeModal, communityUrl: links.community } });
  const startWindowSignIn = () => {
    if (selected.name === ITALY) return italyClosed();
    void signIn.start(selected);
  };
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (selected.name === ITALY) return italyClosed();
    signIn.cancel();
    startLoading();
    void core.loginUser({ login, password, auth2faCode, exchange: selected });
    setRemembered(remember ? { user: login, value: true } : FORGET);
  };

  const buttonText = busy
    ? t('login.betfairSignInWaiting')
    : errorCode && RETRYABLE_INTERACTIVE_CODES.has(errorCode)
      ? t('login.betfairSignInRetry')
      : t('login.betfairSignIn');
  let status = <p>{t('login.betfairSignInHint')}</p>;
  if (busy && phase === 'finishing') status = <p>{t('login.betfairFinishing')}</p>;
  else if (busy && windowHidden) status = <p>{t('login.betfairWindowHidden')}</p>;
  else if (!busy && errorCode) status = <p role="alert" data-testid="betfair-signin-error" className="text-[var(--qx-neg)]">{errorTextOf(errorCode)}</p>;
  else if (!busy && cancelled) status = <p>{t('login.betfairSignInCancelled')}</p>;
  const submitDisabled = selected.name !== ITALY && (login === '' || password === '');
  // The kit's button colours win over plain utilities; these looks must win over them.
  const green = '!border-[var(--qx-pos)] !bg-[var(--qx-pos)] !text-[#052e16] font-semibold';
  const greenOutline = '!border-[var(--qx-pos)] !bg-transparent !text-[var(--qx-pos)]';

  return (
    <div className="flex w-full max-w-sm flex-col gap-3" data-testid="login-form">
      {browserOnline ? null : (
        <p data-testid="offline-notice" className="rounded border border-[var(--qx-warn)] px-3 py-2 text-sm text-[var(--qx-warn)]">
          {t('login.offlineNotice')}
        </p>
      )}
      <JurisdictionPicker rows={rows} selected={selected} onChange={setExchange} />
      <Button
        size="lg"
        data-testid="betfair-signin-button"
        disabled={busy || !browserOnline}
        onClick={startWindowSignIn}
        className={`w-full justify-center ${preferForm ? greenOutline : green} ${busy || !browserOnline ? 'opacity-60' : ''}`}
      >
        {buttonText}
      </Button>
      <div data-testid="betfair-signin-status" className="min-h-[2.5rem] text-center text-xs text-[var(--qx-t2)]">
        {status}
        {busy && phase === 'window' ? (
          <button type="button" data-testid="betfair-signin-cancel" className="mt-1 underline" onClick={signIn.cancel}>
            {t('login.betfairSignInCancel')}
          </button>
        ) : null}
        {!busy && errorCode === 'LOGIN_WINDOW_ALREADY_OPEN' ? (
          <button
            type="button"
            ref={closeWindowButton}
            data-testid="betfair-close-window"
            className="qx-btn mt-1"
            onClick={() => {
              void closeInteractiveLogin({ invoke });
              signIn.clearError();
            }}
          >
            {t('login.betfairCloseWindow')}
          </button>
        ) : null}
      </div>
      <button
        type="button"
        data-testid="kelvarin-seam-link"
        aria-controls="kelvarin-door"
        aria-expanded={doorOpen}
        aria-label={t(doorOpen ? 'login.signInWithKelvarinGoToFields' : 'login.signInWithKelvarinShowFields')}
        onClick={() => reveal(false)}
        className={`text-center text-sm underline ${preferForm ? 'text-[var(--qx-pos)]' : 'text-[var(--qx-t2)]'}`}
      >
        {t(preferForm ? 'login.orSignInWithKelvarinAfterError' : 'login.orSignInWithKelvarin')}
      </button>
      <div
        id="kelvarin-door"
        data-testid="kelvarin-door"
        ref={form}
        hidden={!doorOpen}
        className={`rounded-[var(--qx-r-srf)] border p-3 ${preferForm ? 'border-[var(--qx-pos)] bg-[color-mix(in_srgb,var(--qx-pos)_8%,transparent)]' : 'border-[var(--qx-line)]'}`}
      >
        <form className="flex flex-col gap-2" onSubmit={submit}>
          <input
            ref={loginField}
            name="username"
            data-testid="username"
            aria-label={t('login.usernamePlaceholder')}
            placeholder={t('login.usernamePlaceholder')}
            autoComplete="username"
            className="qx-inp qx-inp--md w-full"
            value={login}
            onChange={(e) => {
              typed.current = true;
              setLogin(e.target.value);
            }}
          />
          <div className="relative">
            <input
              ref={passwordField}
              name="password"
              data-testid="password"
              type={showPassword ? 'text' : 'password'}
              aria-label={t('login.passwordPlaceholder')}
              placeholder={t('login.passwordPlaceholder')}
              autoComplete="current-password"
              className="qx-inp qx-inp--md w-full pr-9"
              value={password}
              onChange={(e) => setPassword(e.target.value)}
            />
            <Button
              tone="ghost"
              className="absolute inset-y-0 right-0"
              icon={showPassword ? IoEyeOff : IoEye}
              label={t(showPassword ? 'login.hidePassword' : 'login.showPassword')}
              onClick={() => setShowPassword((shown) => !shown)}
            />
          </div>
          {need2FA ? (
            <input
              ref={codeField}
              name="login-2fa"
              data-testid="login-2fa-input"
              aria-label={t('login.auth2faPlaceholder')}
              placeholder={t('login.auth2faPlaceholder')}
              autoComplete="one-time-code"
              className="qx-inp qx-inp--md w-full"
              value={auth2faCode}
              onChange={(e) => setAuth2faCode(e.target.value)}
            />
          ) : null}
          <label className="flex items-center gap-2 text-sm text-[var(--qx-t2)]">
            <input type="checkbox" data-testid="remember-me" checked={remember} onChange={(e) => setRemember(e.target.checked)} />
            {t('login.rememberMe')}
          </label>
          <Button
            type="submit"
            size="md"
            data-testid="login-button"
            disabled={submitDisabled}
            className={`w-full justify-center ${preferForm ? green : greenOutline} ${submitDisabled ? 'opacity-60' : ''}`}
          >
            {t('login.loginButton')}
          </Button>
        </form>
        <div className="mt-2 flex justify-between text-xs">
          <button type="button" data-testid="forgot-password-link" className="underline" onClick={() => open(selected.forgotUrl)}>
            {t('login.forgotPassword')}
          </button>
          <button type="button" data-testid="register-link" className="underline" onClick={() => open(EXCHANGE_ACCOUNT_OPENING_URL)}>
            {t('login.registerAtBetfair')}
          </button>
        </div>
      </div>
      <hr className="border-[var(--qx-line)]" />
      <div className="flex justify-center gap-3 text-xs text-[var(--qx-t2)]">
        <button type="button" data-testid="whats-new-button" className="underline" onClick={() => open(PRODUCT_WEBSITE)}>
          {t('login.seeWhatsNew')}
        </button>
        <button type="button" data-testid="telegram-community" className="underline" onClick={() => open(links.announcements)}>
          {t('login.telegramReleases')}
        </button>
        <button type="button" data-testid="discord-community" className="underline" onClick={() => open(links.community)}>
          {t('login.discordCommunity')}
        </button>
      </div>
      <div className="fixed right-3 top-[calc(var(--qx-titlebar-h)+0.5rem)]">
        <LanguageSelect />
      </div>
    </div>
  );
}
