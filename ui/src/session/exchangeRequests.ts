import type { StoredJurisdiction } from './jurisdiction';

export const JSON_HEADERS = Object.freeze({ Accept: 'application/json', 'Content-Type': 'application/json' });

/** The headers of every call made on behalf of a session. */
export function buildExchangeHeaders(exchangeToken: string, appKey: string): Record<string, string> {
  return { 'X-Application': appKey, 'X-Authentication': exchangeToken, ...JSON_HEADERS };
}

export interface SessionOfRequest {
  readonly exchangeToken: string;
  readonly exchange: StoredJurisdiction;
}

export interface RequestDescriptor {
  readonly url: string;
  readonly method: 'POST';
  readonly headers: Record<string, string>;
}

const sessionPost = (url: string | undefined, { exchangeToken, exchange }: SessionOfRequest): RequestDescriptor => ({
  url: url ?? '',
  method: 'POST',
  headers: buildExchangeHeaders(exchangeToken, exchange.appKey ?? ''),
});

const textOf = (value: unknown) => (typeof value === 'string' ? value : JSON.stringify(value));

export const keepAliveRequest = {
  get: (session: SessionOfRequest) => sessionPost(session.exchange.keepALiveUrl, session),
  /** The answer of a status-200 keep-alive; throws the exchange's reason when it did not succeed. */
  parse(data: unknown): Record<string, unknown> {
    const answer = data !== null && typeof data === 'object' ? (data as Record<string, unknown>) : {};
    if (answer.error !== undefined && answer.error !== null && answer.error !== '') throw new Error(textOf(answer.error));
    if (answer.status === undefined || answer.status === null) throw new Error('keepAlive malformed response');
    if (answer.status !== 'SUCCESS') throw new Error(textOf(answer.status));
    return answer;
  },
};

export const logoutRequest = {
  get: (session: SessionOfRequest) => sessionPost(session.exchange.logoutUrl, session),
};

export type SessionFetch = (
  url: string,
  options: { method: string; headers: Record<string, string> },
) => Promise<{ status: number; data: unknown } | null>;

/** Tells the exchange the session is over; fails on any answer but 200. */
export async function sendLogoutRequest(session: SessionOfRequest, fetch: SessionFetch): Promise<void> {
  const { url, method, headers } = logoutRequest.get(session);
  const response = await fetch(url, { method, headers });
  if (response?.status === 200) return;
  const message = (response?.data as { message?: unknown } | null | undefined)?.message;
  throw new Error(typeof message === 'string' && message !== '' ? message : `logout failed (HTTP ${response?.status ?? 0})`);
}
