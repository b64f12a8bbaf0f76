import { describe, expect, it } from 'vitest';
import { accountRequest, ACCOUNT_METHODS, createAccountCalls, type AccountFetch } from './accountApi';

const exchange = { appKey: 'app-key', accountUrl: 'https://api.example/exchange/account/json-rpc/v1' };
const session = { exchangeToken: 'token-1', exchange };
const JSON_PAIR = { Accept: 'application/json', 'Content-Type': 'application/json' };

function answering(status: number, data: unknown) {
  const sent: { url: string; options: Parameters<AccountFetch>[1] }[] = [];
  const fetch: AccountFetch = async (url, options) => {
    sent.push({ url, options });
    return { status, data };
  };
  return { sent, calls: createAccountCalls(session, fetch) };
}

describe('account requests', () => {
  it.each([
    ['getAccountFunds', (c: ReturnType<typeof createAccountCalls>) => c.getAccountFunds(), ACCOUNT_METHODS.funds, { wallet: 'UK' }],
    ['getAccountFunds of a wallet', (c: ReturnType<typeof createAccountCalls>) => c.getAccountFunds({ countryWallet: 'AUS' }), ACCOUNT_METHODS.funds, { wallet: 'AUS' }],
    ['getAccountDetails', (c: ReturnType<typeof createAccountCalls>) => c.getAccountDetails(), ACCOUNT_METHODS.details, {}],
    ['getExchangeRates', (c: ReturnType<typeof createAccountCalls>) => c.getExchangeRates(), ACCOUNT_METHODS.currencyRates, { GBP: 'GBP' }],
    ['getAccountStatement', (c: ReturnType<typeof createAccountCalls>) => c.getAccountStatement(), ACCOUNT_METHODS.statement, { fromRecord: 0, includeItem: 'EXCHANGE' }],
    ['getAccountStatement with a range', (c: ReturnType<typeof createAccountCalls>) => c.getAccountStatement({ fromRecord: 100, itemDateRange: { from: 'a' } }), ACCOUNT_METHODS.statement, { fromRecord: 100, includeItem: 'EXCHANGE', itemDateRange: { from: 'a' } }],
  ])('%s posts its JSON-RPC body to the account endpoint with the session headers', async (_name, call, method, params) => {
    const { sent, calls } = answering(200, { result: {} });
    await call(calls);
    expect(sent).toHaveLength(1);
    expect(sent[0]!.url).toBe(exchange.accountUrl);
    expect(sent[0]!.options.method).toBe('POST');
    expect(sent[0]!.options.headers).toEqual({ 'X-Application': 'app-key', 'X-Authentication': 'token-1', ...JSON_PAIR });
    expect(sent[0]!.options.body).toEqual({ jsonrpc: '2.0', method, params, id: 1 });
  });

  it('asks for the vendor client id with the session alone, without the application key', () => {
    expect(accountRequest(session, ACCOUNT_METHODS.vendorClientId).headers).toEqual({ ...JSON_PAIR, 'X-Authentication': 'token-1' });
  });
});

describe('account answers', () => {
  const fundsOf = (status: number, data: unknown) => answering(status, data).calls.getAccountFunds();
  it.each([
    ['an answer', 200, { result: { availableToBetBalance: 5 } }, { resolves: { availableToBetBalance: 5 } }],
    ['an error inside an HTTP 200', 200, { error: { code: -32099, message: 'AANGX-0003' } }, { rejects: 'server error: AANGX-0003' }],
    ['another status', 503, { faultcode: 'x' }, { rejects: '{"faultcode":"x"}' }],
  ])('funds with %s', async (_name, status, data, expected) => {
    if ('resolves' in expected) await expect(fundsOf(status, data)).resolves.toEqual(expected.resolves);
    else await expect(fundsOf(status, data)).rejects.toThrow(expected.rejects);
  });

  it.each([
    ['details of 200', (c: ReturnType<typeof createAccountCalls>) => c.getAccountDetails(), 200, { result: { currencyCode: 'EUR' } }, { currencyCode: 'EUR' }],
    ['details of 500', (c: ReturnType<typeof createAccountCalls>) => c.getAccountDetails(), 500, {}, undefined],
    ['rates keyed by currency', (c: ReturnType<typeof createAccountCalls>) => c.getExchangeRates(), 200, { result: [{ currencyCode: 'EUR', rate: 1.1 }] }, { EUR: { currencyCode: 'EUR', rate: 1.1 } }],
    ['rates of a 204', (c: ReturnType<typeof createAccountCalls>) => c.getExchangeRates(), 204, null, undefined],
    ['the vendor client id', (c: ReturnType<typeof createAccountCalls>) => c.getVendorClientId(), 200, { result: 'vcid-7' }, { vendorClientId: 'vcid-7' }],
  ])('%s', async (_name, call, status, data, expected) => {
    await expect(call(answering(status, data).calls)).resolves.toEqual(expected);
  });

  it.each([
    ['rates above 299', (c: ReturnType<typeof createAccountCalls>) => c.getExchangeRates(), 400, { e: 1 }, '{"e":1}'],
    ['a vendor id error member', (c: ReturnType<typeof createAccountCalls>) => c.getVendorClientId(), 200, { error: { message: 'NO_SESSION' } }, 'server error: NO_SESSION'],
    ['a vendor id status other than 200', (c: ReturnType<typeof createAccountCalls>) => c.getVendorClientId(), 401, {}, 'getVendorClientId failed (HTTP 401)'],
  ])('%s fails', async (_name, call, status, data, text) => {
    await expect(call(answering(status, data).calls)).rejects.toThrow(text);
  });

  it('re-throws a transport failure as a new error made from it', async () => {
    const calls = createAccountCalls(session, async () => {
      throw new Error('CONNECT|refused');
    });
    await expect(calls.getAccountDetails()).rejects.toThrow('Error: CONNECT|refused');
  });
});
