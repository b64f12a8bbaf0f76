import { errorText } from '../../utils';
import type { StoredJurisdiction } from '../jurisdiction';
import type { TokenOfLogin } from '../loginSteps';
import { loginRequest, readLoginAnswer } from './formLogin';

type Invoke = <T>(command: string, args?: Record<string, unknown>) => Promise<T>;
type Fetch = (
  url: string,
  options: { method: string; headers: Record<string, string>; body: string },
) => Promise<{ status: number; data: unknown } | null>;

export interface ExchangeAuthDeps {
  readonly invoke: Invoke;
  readonly fetch: Fetch;
}

function dataOf(body: unknown): unknown {
  if (typeof body !== 'string') return body;
  try {
    return JSON.parse(body) as unknown;
  } catch {
    return body;
  }
}

/**
 * The form login: posted by the native sign-on proxy, repeated once through the shell's HTTP
 * plugin when the proxy could not reach the exchange. A host the proxy refused ("BLOCKED|") is
 * never tried another way.
 */
export function createFormLogin(deps: ExchangeAuthDeps) {
  return async ({ login, password, auth2faCode, exchange }: {
    login: string; password: string; auth2faCode?: string; exchange: StoredJurisdiction;
  }): Promise<TokenOfLogin> => {
    const request = loginRequest.get(exchange, { login, password, auth2faCode });
    let status: number;
    let data: unknown;
    try {
      const answer = await deps.invoke<{ status?: unknown; body?: unknown }>('exchange_login_native', {
        loginUrl: request.url,
        appKey: exchange.appKey ?? '',
        username: login,
        password: auth2faCode ? `${password}${auth2faCode}` : password,
      });
      status = typeof answer?.status === 'number' ? answer.status : 0;
      data = dataOf(answer?.body);
    } catch (error) {
      const text = errorText(error);
      if (text.startsWith('BLOCKED|')) throw new Error(text);
      const response = await deps.fetch(request.url, { method: request.method, headers: request.headers, body: request.body });
      status = response?.status ?? 0;
      data = response?.data;
    }
    return readLoginAnswer(status, data);
  };
}
