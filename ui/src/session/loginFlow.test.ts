import { describe, expect, it, vi } from 'vitest';
import { isLoggedIn } from './coreState';
import { findJurisdiction } from './jurisdictionTable';
import { FUNDS_PENDING_TEXT, ITALY_CONNECTION_TEXT, LOGIN_FAILED_TEXT, loginUser, loginUserInteractive, reLoginUser, reLoginUserInteractive } from './loginFlow';
import { loginHarness } from './testing/loginHarness';

const ITALY = findJurisdiction('Italy')!;
const SPAIN = findJurisdiction('Spain')!;
const BRASIL = findJurisdiction('Brasil')!;
const form = (exchange = BRASIL) => ({ login: 'ana', password: 'pw', auth2faCode: '', exchange });
const failing = (message: string) => vi.fn(async () => Promise.reject(new Error(message)));

describe('the form login', () => {
  it('stores the session in one update and answers ok', async () => {
    const h = loginHarness({ loginUsername: 'old' });
    expect(await loginUser(h.deps, form())).toEqual({ ok: true });
    expect(h.core()).toMatchObject({
      exchangeToken: 'tok-1', vendorClientId: 'vc-1', appKey: BRASIL.appKey, exchange: BRASIL, loginUsername: 'ana',
      currencyCode: 'EUR', accountDetails: { currencyCode: 'EUR', firstName: 'A' }, lastLoginDate: '2024-03-05T17:04:09.000Z',
    });
    expect(isLoggedIn(h.core())).toBe(true);
    expect(h.blocked()).toBe(false);
    expect(h.steps.getAccountFunds).toHaveBeenCalledWith({ exchangeToken: 'tok-1', exchange: BRASIL, wallet: 'UK' });
  });

  it('a wrong first try leaves its reason on screen until a right second try takes it down', async () => {
    const formLogin = vi.fn()
      .mockRejectedValueOnce(new Error('INVALID_USERNAME_OR_PASSWORD'))
      .mockResolvedValueOnce({ token: 'tok-1', lastLoginDate: null });
    const h = loginHarness({}, { formLogin });
    expect(await loginUser(h.deps, form())).toEqual({ ok: false });
    expect(h.shown()).toEqual(['INVALID_USERNAME_OR_PASSWORD']);
    expect(await loginUser(h.deps, form())).toEqual({ ok: true });
    expect(h.shown()).toEqual([]);
  });

  it('keeps the stored user name and currency when the login gives none', async () => {
    const h = loginHarness({ loginUsername: 'old', currencyCode: 'GBP' }, { getAccountDetails: vi.fn(async () => ({})) });
    await loginUser(h.deps, { exchange: BRASIL, preAuthed: { token: 'sso', lastLoginDate: null } });
    expect(h.core()).toMatchObject({ loginUsername: 'old', currencyCode: 'GBP', accountDetails: {}, exchangeToken: 'sso' });
    expect(h.steps.formLogin).not.toHaveBeenCalled();
  });

  it('a failing funds check tells the user, resets the core and gives no answer', async () => {
    const h = loginHarness({ exchange: BRASIL }, { getAccountFunds: failing('ACCOUNT_NOT_READY') });
    expect(await loginUser(h.deps, form())).toBeUndefined();
    expect(h.toasts).toEqual([[FUNDS_PENDING_TEXT, undefined]]);
    expect(h.core().exchangeToken).toBeNull();
    expect(h.core().exchange).toEqual(BRASIL);
  });

  it.each([
    ['Italy with INVALID_APP_KEY', ITALY, 'INVALID_APP_KEY', 'italyClosed', undefined],
    ['Italy with the Italian contract code', ITALY, 'ITALIAN_CONTRACT_ACCEPTANCE_REQUIRED', 'italyClosed', undefined],
    ['Italy with the other spelling of that code', ITALY, 'ITALY_CONTRACT_ACCEPTANCE_REQUIRED', 'italyClosed', undefined],
    ['Spain with INVALID_APP_KEY', SPAIN, 'INVALID_APP_KEY', null, { ok: false }],
    ['a geolocation demand', BRASIL, 'GEO_LOCATION_REQUIRED', 'geoLocation', undefined],
    ['the Brazilian migration', BRASIL, 'MIGRATION_REQUIRED', 'brazilMigration', undefined],
    ['another country\'s migration', SPAIN, 'SPAIN_MIGRATION_REQUIRED', null, { ok: false }],
    ['a pending password change', BRASIL, 'ACCOUNT_PENDING_PASSWORD_CHANGE', 'passwordChange', undefined],
    ['the block page', BRASIL, 'Our Software detects that you may be accessing', 'blockingAlert', undefined],
    ['wrong credentials', BRASIL, 'INVALID_USERNAME_OR_PASSWORD', null, { ok: false }],
  ] as const)('%s: notice %s, answer %o', async (_, exchange, code, notice, answer) => {
    const h = loginHarness({}, { formLogin: failing(code) });
    expect(await loginUser(h.deps, form(exchange))).toEqual(answer);
    expect(h.toasts).toEqual([[code, undefined]]);
    const opened = Object.entries(h.notices).filter(([, fn]) => fn.mock.calls.length > 0).map(([name]) => name);
    expect(opened).toEqual(notice ? [notice] : []);
  });

  it('a second factor asked for sets need2FA and gives no answer', async () => {
    const h = loginHarness({}, { formLogin: failing('STRONG_AUTH_CODE_REQUIRED') });
    expect(await loginUser(h.deps, form())).toBeUndefined();
    expect(h.core().need2FA).toBe(true);
  });

  it('a transport failure is logged, shown as the network text, and names the Italian host in a blocking alert', async () => {
    const h = loginHarness({}, { formLogin: failing(`CONNECT|error sending request for url (${ITALY.loginUrl})`) });
    expect(await loginUser(h.deps, form(ITALY))).toBeUndefined();
    expect(h.toasts).toEqual([['Network error — check your connection.', { toastId: 'login-transport', autoClose: 8000 }]]);
    expect(h.logs[0]).toMatch(/^login-transport-failed err=CONNECT\|error sending request/);
    expect(h.notices.blockingAlert).toHaveBeenCalledWith(ITALY_CONNECTION_TEXT);
  });

  it('an error without text shows the general failure text', async () => {
    const h = loginHarness({}, { formLogin: vi.fn(async () => Promise.reject(new Error(''))) });
    expect(await loginUser(h.deps, form())).toEqual({ ok: false });
    expect(h.toasts).toEqual([[LOGIN_FAILED_TEXT, undefined]]);
  });

  it('without login steps it fails with a text, never silently', async () => {
    const h = loginHarness();
    expect(await loginUser({ ...h.deps, steps: null }, form())).toEqual({ ok: false });
    expect(h.toasts[0]?.[0]).toMatch(/not available/);
  });
});

describe('the window login', () => {
  it.each([
    [{ outcome: 'cancelled', token: null, lastLoginDate: null, errorCode: null }, { cancelled: true }],
    [{ outcome: 'error', token: null, lastLoginDate: null, errorCode: 'LOGIN_TIMED_OUT' }, { errorCode: 'LOGIN_TIMED_OUT' }],
    [{ outcome: 'success', token: null, lastLoginDate: null, errorCode: null }, { errorCode: 'LOGIN_FAILED' }],
  ])('%o answers %o', async (result, answer) => {
    const h = loginHarness({}, { runInteractiveLogin: vi.fn(async () => result) });
    expect(await loginUserInteractive(h.deps, { exchange: BRASIL })).toEqual(answer);
  });

  it('reports its phases and finishes with the full login of the token', async () => {
    const h = loginHarness();
    const phases: string[] = [];
    expect(await loginUserInteractive(h.deps, { exchange: BRASIL, onPhase: (p) => phases.push(p) })).toEqual({ ok: true });
    expect(phases).toEqual(['window', 'finishing']);
    expect(h.core().exchangeToken).toBe('tok-2');
  });

  it('a failure after the window answers LOGIN_FAILED', async () => {
    const h = loginHarness({}, { getVendorClientId: failing('getVendorClientId failed (HTTP 500)') });
    expect(await loginUserInteractive(h.deps, { exchange: BRASIL })).toEqual({ errorCode: 'LOGIN_FAILED' });
  });
});

describe('renewing the token', () => {
  const ITALY_OLD = { ...ITALY, appKey: 'old-key' };
  const session = { exchangeToken: 'old', vendorClientId: 'vc-old', appKey: 'old-key', exchange: ITALY_OLD, loginUsername: 'ana', currencyCode: 'EUR' };

  it('without a login and without a stored user name fails with MISSING_USERNAME', async () => {
    const h = loginHarness({ ...session, loginUsername: null });
    await expect(reLoginUser(h.deps, { password: 'pw' })).rejects.toThrow('MISSING_USERNAME');
    expect(h.steps.formLogin).not.toHaveBeenCalled();
  });

  it('by form takes the stored user name and the table row, and keeps the rest', async () => {
    const h = loginHarness(session);
    expect(await reLoginUser(h.deps, { password: 'pw' })).toBe(true);
    expect(h.steps.formLogin).toHaveBeenCalledWith({ login: 'ana', password: 'pw', auth2faCode: undefined, exchange: ITALY });
    expect(h.core()).toMatchObject({ exchangeToken: 'tok-1', vendorClientId: 'vc-1', exchange: ITALY, appKey: ITALY.appKey, currencyCode: 'EUR' });
  });

  it.each([
    ['fails', failing('down')],
    ['answers nothing', vi.fn(async () => null)],
  ])('keeps the vendor id when its call %s', async (_, getVendorClientId) => {
    const h = loginHarness(session, { getVendorClientId });
    await reLoginUserInteractive(h.deps, {});
    expect(h.core()).toMatchObject({ exchangeToken: 'tok-2', vendorClientId: 'vc-old' });
    expect(h.warnings).toEqual(['reLoginUserInteractive getVendorClientId failed — keeping previous id']);
  });

  it('through the window passes a cancellation on', async () => {
    const h = loginHarness(session, {
      runInteractiveLogin: vi.fn(async () => ({ outcome: 'cancelled', token: null, lastLoginDate: null, errorCode: null })),
    });
    expect(await reLoginUserInteractive(h.deps, {})).toEqual({ cancelled: true });
    expect(h.core().exchangeToken).toBe('old');
  });
});
