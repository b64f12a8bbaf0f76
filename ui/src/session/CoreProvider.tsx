import { createContext, useContext, useEffect, useMemo, useRef, type ReactNode } from 'react';
import { toast, type Id } from 'react-toastify';
import { useLoading } from '../kit';
import { i18n } from '../locales';
import { useStorage } from '../storage';
import {
  closeWindowCoordinated, currentWindowLabel, emit, fetch, invoke, logConnEvent, MAIN_WINDOW_LABEL, shellWindowHandle,
} from '../utils';
import {
  CORE_STORAGE_KEY, defaultCoreState, isLoggedIn, loggedOutCore, readCoreState, refreshedJurisdiction, type CoreState,
} from './coreState';
import { sendLogoutRequest } from './exchangeRequests';
import type { StoredJurisdiction } from './jurisdiction';
import {
  loginUser, loginUserInteractive, reLoginUser, reLoginUserInteractive, type InteractiveAnswer, type LoginAnswer,
  type LoginFlowDeps, type LoginForm,
} from './loginFlow';
import type { LoginSteps } from './loginSteps';
import { logoutUser, type LogoutFlowDeps, type LogoutRequest } from './logoutFlow';

export interface CoreValue extends CoreState {
  readonly isLoggedIn: boolean;
  /** While set, account answers of requests started earlier are dropped. */
  readonly shouldBlockUpdates: { current: boolean };
  updateCoreState(partial: Partial<CoreState>): void;
  resetCoreState(blockUpdates?: boolean, options?: { keepUsername?: boolean }): void;
  loginUser(form: LoginForm): Promise<LoginAnswer>;
  loginUserInteractive(options: {
    exchange: StoredJurisdiction;
    signal?: AbortSignal;
    onPhase?: (phase: 'window' | 'finishing') => void;
  }): Promise<InteractiveAnswer>;
  reLoginUser(form: { password: string; auth2faCode?: string; login?: string }): Promise<true>;
  reLoginUserInteractive(options: { signal?: AbortSignal }): Promise<InteractiveAnswer>;
  logoutUser(request: LogoutRequest): Promise<void>;
  setExchange(row: StoredJurisdiction): void;
  /** Picks `row` only while no jurisdiction is chosen, judged on the stored record at the time. */
  setDefaultExchange(row: StoredJurisdiction): void;
  setAccountDetails(details: Readonly<Record<string, unknown>>): void;
  setCurrencyCode(code: string): void;
  setCurrencyExchangeRates(rates: Readonly<Record<string, unknown>> | null): void;
  should2FA(flag: boolean): void;
}

const CoreContext = createContext<CoreValue | null>(null);

function translatedOr(key: string, fallback: string): string {
  const text = i18n.t(key);
  return typeof text === 'string' && text !== '' && text !== key ? text : fallback;
}

const toastError = (text: string, options?: { toastId?: string; autoClose?: number }) =>
  toast.error(<span className="whitespace-pre-line">{text}</span>, options);

/** The login's error toasts, kept by id until a successful login takes them down. */
function loginErrorToasts() {
  const raised = new Set<Id>();
  return {
    show: (text: string, options?: { toastId?: string; autoClose?: number }) => void raised.add(toastError(text, options)),
    clear: () => {
      for (const id of raised) toast.dismiss(id);
      raised.clear();
    },
  };
}

async function windowLabels(): Promise<readonly string[]> {
  const labels = await invoke('plugin:window|get_all_windows');
  return Array.isArray(labels) ? labels.map(String) : [];
}

/**
 * The session of every window, kept under "core". Only "main" brings the stored jurisdiction up
 * to date: the other windows take the record from it.
 */
export function CoreProvider({ children, loginSteps = null }: { children: ReactNode; loginSteps?: LoginSteps | null }) {
  const [stored, setStored] = useStorage<unknown>(CORE_STORAGE_KEY, defaultCoreState);
  const core = useMemo(() => readCoreState(stored), [stored]);
  const latest = useRef(core);
  latest.current = core;
  const blockUpdates = useRef(false);
  const steps = useRef(loginSteps);
  steps.current = loginSteps;
  const { stopLoading } = useLoading();
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;

  const actions = useMemo(() => {
    const update = (partial: Partial<CoreState>) => setStored((previous: unknown) => ({ ...readCoreState(previous), ...partial }));
    const resetCore = (block: boolean, { keepUsername = false }: { keepUsername?: boolean } = {}) => {
      if (block) blockUpdates.current = true;
      setStored((previous: unknown) => loggedOutCore(readCoreState(previous), { keepUsername }));
    };
    const loginErrors = loginErrorToasts();
    const flow: LoginFlowDeps = {
      get steps() {
        return steps.current;
      },
      read: () => latest.current,
      update,
      resetCore: (options) => resetCore(false, options),
      setBlockUpdates: (blocked) => (blockUpdates.current = blocked),
      toastError: loginErrors.show,
      clearLoginErrors: loginErrors.clear,
      transportText: () => translatedOr('error.networkError', 'Network error — check your connection.'),
      log: logConnEvent,
      warn: (text) => console.warn(text),
    };
    const logout: LogoutFlowDeps = {
      log: logConnEvent,
      setBlockUpdates: flow.setBlockUpdates,
      emit,
      windowLabels,
      closeWindow: (label) => closeWindowCoordinated(shellWindowHandle(label)),
      invoke,
      resetCore: flow.resetCore,
      sendLogout: (session) => sendLogoutRequest(session, fetch),
    };
    return {
      updateCoreState: update,
      resetCoreState: (block = false, options = {}) => resetCore(block, options),
      loginUser: (form: LoginForm) => loginUser(flow, form).finally(stopLoading),
      loginUserInteractive: (options: Parameters<CoreValue['loginUserInteractive']>[0]) => loginUserInteractive(flow, options),
      reLoginUser: (form: Parameters<CoreValue['reLoginUser']>[0]) => reLoginUser(flow, form),
      reLoginUserInteractive: (options: { signal?: AbortSignal }) => reLoginUserInteractive(flow, options),
      logoutUser: (request: LogoutRequest) => logoutUser(logout, request),
      setExchange: (row: StoredJurisdiction) => update({ exchange: row, appKey: row.appKey ?? null }),
      setDefaultExchange: (row: StoredJurisdiction) =>
        setStored((previous: unknown) => {
          const current = readCoreState(previous);
          return current.exchange.name ? previous : { ...current, exchange: row, appKey: row.appKey ?? null };
        }),
      setAccountDetails: (details: Readonly<Record<string, unknown>>) =>
        update({ accountDetails: details, ...(typeof details.currencyCode === 'string' ? { currencyCode: details.currencyCode } : {}) }),
      setCurrencyCode: (currencyCode: string) => update({ currencyCode }),
      setCurrencyExchangeRates: (currencyExchangeRates: Readonly<Record<string, unknown>> | null) => update({ currencyExchangeRates }),
      should2FA: (need2FA: boolean) => update({ need2FA }),
    };
  }, [setStored, stopLoading]);

  const exchangeName = core.exchange.name;
  useEffect(() => {
    if (!isMain) return;
    const row = refreshedJurisdiction(latest.current.exchange);
    if (row) actions.updateCoreState({ exchange: row, appKey: row.appKey });
  }, [isMain, exchangeName, actions]);

  const value = useMemo<CoreValue>(
    () => ({ ...core, ...actions, isLoggedIn: isLoggedIn(core), shouldBlockUpdates: blockUpdates }),
    [core, actions],
  );
  return <CoreContext.Provider value={value}>{children}</CoreContext.Provider>;
}

export function useCore(): CoreValue {
  const value = useContext(CoreContext);
  if (!value) throw new Error('useCore must be used within a CoreProvider');
  return value;
}
