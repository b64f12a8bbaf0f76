import { describe, expect, it, vi } from 'vitest';
import { createFormLogin } from './exchangeAuth';
import { BLOCKED_REGION_TEXT, buildLoginForm, EMPTY_TOKEN_TEXT, readLastLoginDate, readLoginAnswer, REJECTED_403_TEXT } from './formLogin';

const exchange = { appKey: 'key-1', loginUrl: 'https://identitysso.example/api/login' };
const form = { login: 'trader', password: 'p&ss= w', exchange };

describe('reading the sign-on answer', () => {
  it.each([
    [200, { status: 'SUCCESS', token: ' tok ' }, { token: 'tok', lastLoginDate: null }],
    [200, { status: 'SUCCESS', token: 'tok', lastLoginDate: '05/03/2024 17:04:09' }, { token: 'tok', lastLoginDate: new Date(2024, 2, 5, 17, 4, 9).toISOString() }],
    [200, { status: 'SUCCESS', token: 'tok', lastLoginDate: '05/03/2024' }, { token: 'tok', lastLoginDate: null }],
  ])('%i %j gives %j', (status, data, expected) => {
    expect(readLoginAnswer(status, data)).toEqual(expected);
  });

  it.each([
    [200, { status: 'SUCCESS', token: '  ' }, EMPTY_TOKEN_TEXT],
    [200, { status: 'SUCCESS', token: 5 }, EMPTY_TOKEN_TEXT],
    [200, { status: 'FAIL', error: 'STRONG_AUTH_CODE_REQUIRED' }, 'STRONG_AUTH_CODE_REQUIRED'],
    [403, '<html><h1>Access blocked</h1></html>', BLOCKED_REGION_TEXT],
    [403, 'Access restricted in your region', BLOCKED_REGION_TEXT],
    [403, { message: 'go away' }, 'go away'],
    [403, '', REJECTED_403_TEXT],
    [500, { message: 'busy' }, 'busy'],
    [502, 'bad gateway', 'Login failed (HTTP 502). Please check your credentials and try again.'],
  ])('%i %j fails with its text', (status, data, text) => {
    expect(() => readLoginAnswer(status, data)).toThrow(text);
  });

  it('reads no date from text of another form', () => {
    expect(readLastLoginDate('2024-03-05 17:04:09')).toBeNull();
    expect(readLastLoginDate('31/02/2024 10:00:00')).toBeNull();
  });

  it('sends a second-factor code straight after the password', () => {
    expect(buildLoginForm('u', 'secret', '123456')).toEqual([['username', 'u'], ['password', 'secret123456']]);
    expect(buildLoginForm('u', 'secret', '')).toEqual([['username', 'u'], ['password', 'secret']]);
  });
});

describe('the form login', () => {
  it('posts through the native proxy and reads its answer', async () => {
    const invoke = vi.fn(async () => ({ status: 200, body: '{"status":"SUCCESS","token":"tok"}' }));
    const fetch = vi.fn();
    await expect(createFormLogin({ invoke: invoke as never, fetch })({ ...form, auth2faCode: '99' })).resolves.toEqual({ token: 'tok', lastLoginDate: null });
    expect(invoke).toHaveBeenCalledWith('exchange_login_native', { loginUrl: exchange.loginUrl, appKey: 'key-1', username: 'trader', password: 'p&ss= w99' });
    expect(fetch).not.toHaveBeenCalled();
  });

  it('repeats the request through the HTTP plugin when the proxy could not reach the exchange', async () => {
    const invoke = vi.fn(async () => Promise.reject('CONNECT|timed out'));
    const fetch = vi.fn(async () => ({ status: 200, data: { status: 'SUCCESS', token: 'tok' } }));
    await expect(createFormLogin({ invoke: invoke as never, fetch })(form)).resolves.toEqual({ token: 'tok', lastLoginDate: null });
    expect(fetch).toHaveBeenCalledWith(exchange.loginUrl, {
      method: 'POST',
      headers: { Accept: 'application/json', 'Content-Type': 'application/x-www-form-urlencoded', 'X-Application': 'key-1' },
      body: 'username=trader&password=p%26ss%3D+w',
    });
  });

  it.each(['BLOCKED|disallowed login host', 'BLOCKED|command not available to this window'])(
    'never tries another way after the proxy answered %s',
    async (refusal) => {
      const fetch = vi.fn();
      await expect(createFormLogin({ invoke: (async () => Promise.reject(refusal)) as never, fetch })(form)).rejects.toThrow(refusal);
      expect(fetch).not.toHaveBeenCalled();
    },
  );
});
