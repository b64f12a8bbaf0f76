import type { StoredJurisdiction } from '../jurisdiction';
import type { TokenOfLogin } from '../loginSteps';

export const BLOCKED_REGION_TEXT =
  'Our Software detects that you may be accessing the Betfair website from a country that Betfair does not accept bets from or the traffic from your network was detected as being unusual.';
export const REJECTED_403_TEXT =
  'Login was rejected by Betfair (HTTP 403). This is usually a region restriction - you may be connecting from a country Betfair does not accept bets from, or your network traffic looked unusual. Please try again, and if it persists contact support.';
export const EMPTY_TOKEN_TEXT = 'login returned an empty session token';

export function buildFormLoginHeaders(appKey: string): Record<string, string> {
  return { Accept: 'application/json', 'Content-Type': 'application/x-www-form-urlencoded', 'X-Application': appKey };
}

/** The form pairs; the exchange expects a second-factor code straight after the password. */
export function buildLoginForm(login: string, password: string, auth2faCode?: string): [string, string][] {
  return [['username', login], ['password', auth2faCode ? `${password}${auth2faCode}` : password]];
}

export const formBodyOf = (pairs: readonly [string, string][]): string => new URLSearchParams(pairs.map(([key, value]) => [key, value])).toString();

export const loginRequest = {
  get(exchange: StoredJurisdiction, form: { login: string; password: string; auth2faCode?: string }) {
    const appKey = exchange.appKey ?? '';
    return {
      url: exchange.loginUrl ?? '',
      method: 'POST' as const,
      headers: buildFormLoginHeaders(appKey),
      body: formBodyOf(buildLoginForm(form.login, form.password, form.auth2faCode)),
    };
  },
  /** The token of a status-200 answer; the exchange's code when it refused. */
  parse(data: unknown): TokenOfLogin {
    const answer = isRecord(data) ? data : {};
    if (answer.status !== 'SUCCESS') throw new Error(typeof answer.error === 'string' ? answer.error : String(answer.error ?? ''));
    const token = typeof answer.token === 'string' ? answer.token.trim() : '';
    if (token === '') throw new Error(EMPTY_TOKEN_TEXT);
    return { token, lastLoginDate: readLastLoginDate(answer.lastLoginDate) };
  },
};

function isRecord(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

const LAST_LOGIN_PATTERN = /^(\d{1,2})\/(\d{1,2})\/(\d{4}) (\d{1,2}):(\d{1,2}):(\d{1,2})$/;

/** "day/month/year hours:minutes:seconds" in local time, as an ISO text in UTC; null otherwise. */
export function readLastLoginDate(value: unknown): string | null {
  if (typeof value !== 'string' || value === '') return null;
  const match = LAST_LOGIN_PATTERN.exec(value);
  if (!match) return null;
  const [day, month, year, hours, minutes, seconds] = match.slice(1).map(Number) as [number, number, number, number, number, number];
  const date = new Date(year, month - 1, day, hours, minutes, seconds);
  if (Number.isNaN(date.getTime()) || date.getDate() !== day || date.getMonth() !== month - 1) return null;
  return date.toISOString();
}

const messageOf = (data: unknown): string | null =>
  isRecord(data) && typeof data.message === 'string' && data.message !== '' ? data.message : null;

function firstHeading(data: unknown): string {
  if (typeof data !== 'string') return '';
  try {
    return new DOMParser().parseFromString(data, 'text/html').querySelector('h1')?.textContent ?? '';
  } catch {
    return '';
  }
}

/** What an answer of the sign-on endpoint means: the token, or an error the session core reads. */
export function readLoginAnswer(status: number, data: unknown): TokenOfLogin {
  if (status === 200) return loginRequest.parse(data);
  if (status === 403) {
    const blocked = firstHeading(data).includes('blocked') || (typeof data === 'string' && data.toLowerCase().includes('restricted'));
    throw new Error(blocked ? BLOCKED_REGION_TEXT : (messageOf(data) ?? REJECTED_403_TEXT));
  }
  throw new Error(messageOf(data) ?? `Login failed (HTTP ${status}). Please check your credentials and try again.`);
}
