import { errorText, isTransportError } from '../utils';
import { resolveJurisdiction, type CoreState } from './coreState';
import type { StoredJurisdiction } from './jurisdiction';
import { findJurisdiction } from './jurisdictionTable';
import type { LoginSteps, TokenOfLogin } from './loginSteps';

export const FUNDS_PENDING_TEXT = 'Betfair is still processing your account.\nPlease try again in a few minutes.';
export const LOGIN_FAILED_TEXT = 'Login failed. Please check your credentials and connection, then try again.';
export const ITALY_CONNECTION_TEXT =
  "Errore durante la connessione all'exchange italiano, assicurati di connetterti dall'Italia o di utilizzare una VPN.";
const BLOCK_PAGE_MARK = 'Our Software detects that';
const ITALY_NAME = 'Italy';
// The exchange spells the Italian contract code both ways.
const ITALY_CLOSED_CODES = new Set(['INVALID_APP_KEY', 'ITALIAN_CONTRACT_ACCEPTANCE_REQUIRED', 'ITALY_CONTRACT_ACCEPTANCE_REQUIRED']);
const TRANSPORT_TOAST = { toastId: 'login-transport', autoClose: 8000 } as const;

export interface LoginFlowDeps {
  readonly steps: LoginSteps | null;
  readonly read: () => CoreState;
  readonly update: (partial: Partial<CoreState>) => void;
  readonly resetCore: (options: { keepUsername?: boolean }) => void;
  readonly setBlockUpdates: (blocked: boolean) => void;
  readonly toastError: (text: string, options?: { toastId?: string; autoClose?: number }) => void;
  /** Takes down the error toasts the login raised: a failed try's reason is wrong once a later one succeeds. */
  readonly clearLoginErrors: () => void;
  readonly transportText: () => string;
  readonly log: (event: string, detail: string) => void;
  readonly warn: (text: string) => void;
}

export interface LoginForm {
  readonly login?: string;
  readonly password?: string;
  readonly auth2faCode?: string;
  readonly exchange: StoredJurisdiction;
  readonly preAuthed?: TokenOfLogin;
}

export type LoginAnswer = { readonly ok: boolean } | undefined;
export type InteractiveAnswer = { readonly ok: true } | { readonly cancelled: true } | { readonly errorCode: string };

const stepsOf = (deps: LoginFlowDeps): LoginSteps => {
  if (!deps.steps) throw new Error('signing in is not available in this window');
  return deps.steps;
};

const vendorIdOf = (answer: { readonly vendorClientId?: unknown } | null | undefined) =>
  typeof answer?.vendorClientId === 'string' && answer.vendorClientId !== '' ? answer.vendorClientId : null;

/** Shows the failure; true when a notice took it over (the login then gives no answer). */
function handleLoginError(deps: LoginFlowDeps, error: unknown, exchange: StoredJurisdiction): boolean {
  const text = errorText(error);
  const transport = isTransportError(error);
  if (transport) {
    deps.log('login-transport-failed', `err=${text.slice(0, 140)}`);
    deps.toastError(deps.transportText(), TRANSPORT_TOAST);
  } else {
    deps.toastError(text || LOGIN_FAILED_TEXT);
  }
  const notices = deps.steps?.notices;
  if (!notices) return false;
  if (text.includes(BLOCK_PAGE_MARK)) notices.blockingAlert(text);
  else if (text === 'GEO_LOCATION_REQUIRED') notices.geoLocation();
  else if (text === 'STRONG_AUTH_CODE_REQUIRED') deps.update({ need2FA: true });
  else if (text === 'MIGRATION_REQUIRED') notices.brazilMigration();
  else if (text === 'ACCOUNT_PENDING_PASSWORD_CHANGE') notices.passwordChange();
  else if (exchange.name === ITALY_NAME && ITALY_CLOSED_CODES.has(text)) notices.italyClosed();
  else if (transport && text.includes(findJurisdiction(ITALY_NAME)!.loginUrl)) notices.blockingAlert(ITALY_CONNECTION_TEXT);
  else return false;
  return true;
}

/** The full login: a token (given or from the form), then the vendor id, funds check and account details. */
export async function loginUser(deps: LoginFlowDeps, form: LoginForm): Promise<LoginAnswer> {
  deps.setBlockUpdates(false);
  const { exchange } = form;
  try {
    const steps = stepsOf(deps);
    const { token, lastLoginDate } =
      form.preAuthed ??
      (await steps.formLogin({ login: form.login ?? '', password: form.password ?? '', auth2faCode: form.auth2faCode, exchange }));
    const session = { exchangeToken: token, exchange };
    const vendorClientId = vendorIdOf(await steps.getVendorClientId(session));
    try {
      await steps.getAccountFunds({ ...session, wallet: 'UK' });
    } catch {
      deps.toastError(FUNDS_PENDING_TEXT);
      deps.resetCore({});
      return undefined;
    }
    const details = await steps.getAccountDetails(session);
    const stored = deps.read();
    const currency = details?.currencyCode;
    deps.update({
      loginUsername: form.login || stored.loginUsername || null,
      vendorClientId,
      exchangeToken: token,
      exchange,
      appKey: exchange.appKey ?? null,
      ...(typeof currency === 'string' && currency !== '' ? { currencyCode: currency } : {}),
      ...(details && Object.keys(details).length > 0 ? { accountDetails: details } : {}),
      lastLoginDate,
    });
    deps.clearLoginErrors();
    return { ok: true };
  } catch (error) {
    return handleLoginError(deps, error, exchange) ? undefined : { ok: false };
  }
}

/** Login through the single-sign-on window, finished by the full login with its token. */
export async function loginUserInteractive(
  deps: LoginFlowDeps,
  { exchange, signal, onPhase }: { exchange: StoredJurisdiction; signal?: AbortSignal; onPhase?: (phase: 'window' | 'finishing') => void },
): Promise<InteractiveAnswer> {
  onPhase?.('window');
  const result = await stepsOf(deps).runInteractiveLogin({ exchange, signal });
  if (result.outcome === 'cancelled') return { cancelled: true };
  if (result.outcome !== 'success' || !result.token) return { errorCode: result.errorCode || 'LOGIN_FAILED' };
  onPhase?.('finishing');
  const answer = await loginUser(deps, { exchange, preAuthed: { token: result.token, lastLoginDate: result.lastLoginDate } });
  return answer?.ok ? { ok: true } : { errorCode: 'LOGIN_FAILED' };
}

async function renewedVendorId(deps: LoginFlowDeps, token: string, exchange: StoredJurisdiction, variant: string) {
  const kept = deps.read().vendorClientId;
  try {
    return vendorIdOf(await stepsOf(deps).getVendorClientId({ exchangeToken: token, exchange })) ?? keep();
  } catch {
    return keep();
  }
  function keep() {
    deps.warn(`${variant} getVendorClientId failed — keeping previous id`);
    return kept;
  }
}

/** A new token for the current session by form login; everything else stays. */
export async function reLoginUser(
  deps: LoginFlowDeps,
  { password, auth2faCode, login }: { password: string; auth2faCode?: string; login?: string },
): Promise<true> {
  deps.setBlockUpdates(false);
  const exchange = resolveJurisdiction(deps.read().exchange);
  const user = login || deps.read().loginUsername;
  if (!user) throw new Error('MISSING_USERNAME');
  const { token } = await stepsOf(deps).formLogin({ login: user, password, auth2faCode, exchange });
  const vendorClientId = await renewedVendorId(deps, token, exchange, 'reLoginUser');
  deps.update({ exchangeToken: token, vendorClientId, need2FA: false, exchange, appKey: exchange.appKey ?? null, loginUsername: user });
  return true;
}

/** A new token for the current session through the single-sign-on window. */
export async function reLoginUserInteractive(deps: LoginFlowDeps, { signal }: { signal?: AbortSignal }): Promise<InteractiveAnswer> {
  deps.setBlockUpdates(false);
  const exchange = resolveJurisdiction(deps.read().exchange);
  const result = await stepsOf(deps).runInteractiveLogin({ exchange, signal });
  if (result.outcome === 'cancelled') return { cancelled: true };
  if (result.outcome !== 'success' || !result.token) return { errorCode: result.errorCode || 'LOGIN_FAILED' };
  const vendorClientId = await renewedVendorId(deps, result.token, exchange, 'reLoginUserInteractive');
  deps.update({ exchangeToken: result.token, vendorClientId, need2FA: false, exchange, appKey: exchange.appKey ?? null });
  return { ok: true };
}

