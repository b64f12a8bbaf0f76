import { buildExchangeHeaders, JSON_HEADERS } from '../exchangeRequests';
import type { StoredJurisdiction } from '../jurisdiction';

export const ACCOUNT_METHODS = Object.freeze({
  funds: 'AccountAPING/v1.0/getAccountFunds',
  details: 'AccountAPING/v1.0/getAccountDetails',
  vendorClientId: 'AccountAPING/v1.0/getVendorClientId',
  currencyRates: 'AccountAPING/v1.0/listCurrencyRates',
  statement: 'AccountAPING/v1.0/getAccountStatement',
});

export interface AccountSession {
  readonly exchangeToken: string;
  readonly exchange: StoredJurisdiction;
}

export interface AccountRequest {
  readonly url: string;
  readonly method: 'POST';
  readonly headers: Record<string, string>;
  readonly body: { jsonrpc: '2.0'; method: string; params: Record<string, unknown>; id: 1 };
}

export type AccountFetch = (
  url: string,
  options: { method: string; headers: Record<string, string>; body: unknown },
) => Promise<{ status: number; data: unknown } | null>;

/** One call to the account JSON-RPC endpoint of the session's jurisdiction. */
export function accountRequest(session: AccountSession, method: string, params: Record<string, unknown> = {}): AccountRequest {
  const headers =
    method === ACCOUNT_METHODS.vendorClientId
      ? { ...JSON_HEADERS, 'X-Authentication': session.exchangeToken }
      : buildExchangeHeaders(session.exchangeToken, session.exchange.appKey ?? '');
  return { url: session.exchange.accountUrl ?? '', method: 'POST', headers, body: { jsonrpc: '2.0', method, params, id: 1 } };
}

interface RpcAnswer {
  readonly result?: unknown;
  readonly error?: { readonly message?: unknown } | unknown;
}

const answerOf = (data: unknown): RpcAnswer => (data !== null && typeof data === 'object' ? (data as RpcAnswer) : {});

/** A JSON-RPC error travels inside an HTTP 200: it is a failure all the same. */
function throwOnRpcError(answer: RpcAnswer): void {
  if (answer.error === undefined || answer.error === null) return;
  const message = (answer.error as { message?: unknown }).message;
  throw new Error(`server error: ${typeof message === 'string' ? message : JSON.stringify(answer.error)}`);
}

async function send(fetch: AccountFetch, request: AccountRequest) {
  try {
    return await fetch(request.url, { method: request.method, headers: request.headers, body: request.body });
  } catch (error) {
    throw new Error(String(error));
  }
}

export interface AccountService {
  getAccountFunds(options?: { countryWallet?: string }): Promise<Record<string, unknown>>;
  getAccountDetails(): Promise<Record<string, unknown> | undefined>;
  getAccountStatement(options?: { fromRecord?: number; itemDateRange?: unknown }): Promise<unknown>;
  getExchangeRates(): Promise<Record<string, unknown> | undefined>;
  getVendorClientId(): Promise<{ vendorClientId: unknown }>;
}

/** The account calls of one session, sent through the shell's HTTP plugin. */
export function createAccountCalls(session: AccountSession, fetch: AccountFetch): AccountService {
  const call = (method: string, params?: Record<string, unknown>) => send(fetch, accountRequest(session, method, params));
  return {
    async getAccountFunds({ countryWallet = 'UK' } = {}) {
      const response = await call(ACCOUNT_METHODS.funds, { wallet: countryWallet });
      if (response?.status !== 200) throw new Error(JSON.stringify(response?.data ?? null));
      const answer = answerOf(response.data);
      throwOnRpcError(answer);
      return (answer.result ?? {}) as Record<string, unknown>;
    },
    async getAccountDetails() {
      const response = await call(ACCOUNT_METHODS.details);
      if (response?.status !== 200) return undefined;
      return answerOf(response.data).result as Record<string, unknown> | undefined;
    },
    async getAccountStatement({ fromRecord = 0, itemDateRange } = {}) {
      const params = { fromRecord, includeItem: 'EXCHANGE', ...(itemDateRange === undefined ? {} : { itemDateRange }) };
      const response = await call(ACCOUNT_METHODS.statement, params);
      if (response?.status !== 200) return undefined;
      return answerOf(response.data).result;
    },
    async getExchangeRates() {
      const response = await call(ACCOUNT_METHODS.currencyRates, { GBP: 'GBP' });
      const status = response?.status ?? 0;
      if (status > 299) throw new Error(JSON.stringify(response?.data ?? null));
      if (status !== 200) return undefined;
      const rates = answerOf(response!.data).result;
      const list = Array.isArray(rates) ? rates : [];
      return Object.fromEntries(
        list.filter((entry) => typeof entry?.currencyCode === 'string').map((entry) => [entry.currencyCode as string, entry]),
      );
    },
    async getVendorClientId() {
      const response = await call(ACCOUNT_METHODS.vendorClientId);
      if (response?.status !== 200) throw new Error(`getVendorClientId failed (HTTP ${response?.status ?? 0})`);
      const answer = answerOf(response.data);
      throwOnRpcError(answer);
      return { vendorClientId: answer.result };
    },
  };
}
