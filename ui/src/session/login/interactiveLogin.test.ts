import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { buildInteractiveLoginUrl, interactiveRedirectTarget, runInteractiveLogin, type InteractiveLoginDeps } from './interactiveLogin';

const exchange = { appKey: 'key-1', loginUrl: 'https://identitysso.betfair.bet.br/api/login' };

function harness({ open = () => new Promise<unknown>(() => undefined), listenFails = false } = {}) {
  let handler: ((payload: unknown) => void) | null = null;
  const commands: string[] = [];
  const logs: string[] = [];
  const deps: InteractiveLoginDeps = {
    invoke: async (command, args) => {
      commands.push(command);
      return command === 'open_betfair_login' ? open() : args ?? null;
    },
    listen: async (_event, h) => {
      if (listenFails) throw new Error('no bridge');
      handler = h;
      return () => (handler = null);
    },
    log: (event, detail) => logs.push(`${event} ${detail}`),
    setTimer: (run, ms) => setTimeout(run, ms),
    clearTimer: (handle) => clearTimeout(handle as number),
  };
  return { deps, commands, logs, deliver: (payload: unknown) => handler?.(payload), listening: () => handler !== null };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the window sign-in', () => {
  it('builds the login URL and the redirect target on the row\'s sign-on host', () => {
    const origin = 'https://identitysso.betfair.bet.br';
    expect(buildInteractiveLoginUrl(origin, 'key-1')).toBe(
      `${origin}/view/login?product=key-1&redirectMethod=GET&url=${encodeURIComponent(`${origin}/kelvarin-auth-complete`)}`,
    );
    expect(interactiveRedirectTarget(origin)).toBe(`${origin}/kelvarin-auth-complete`);
  });

  it('answers the first result once and stops listening', async () => {
    const h = harness({ open: async () => null });
    const answer = runInteractiveLogin(h.deps, { exchange });
    await vi.advanceTimersByTimeAsync(0);
    h.deliver({ outcome: 'success', token: 'tok', lastLoginDate: '', errorCode: null });
    await expect(answer).resolves.toEqual({ outcome: 'success', token: 'tok', lastLoginDate: null, errorCode: null });
    expect(h.listening()).toBe(false);
  });

  it('closes the window and answers WINDOW_OPEN_TIMEOUT when the command never answers', async () => {
    const h = harness();
    const answer = runInteractiveLogin(h.deps, { exchange });
    await vi.advanceTimersByTimeAsync(20000);
    await expect(answer).resolves.toMatchObject({ outcome: 'error', errorCode: 'WINDOW_OPEN_TIMEOUT' });
    expect(h.commands).toContain('close_betfair_login');
    expect(h.logs).toEqual(['interactive-login-timeout phase=open elapsedMs=20000']);
  });

  it('answers LOGIN_TIMED_OUT after ten minutes without a result', async () => {
    const h = harness({ open: async () => null });
    const answer = runInteractiveLogin(h.deps, { exchange });
    await vi.advanceTimersByTimeAsync(600000);
    await expect(answer).resolves.toMatchObject({ errorCode: 'LOGIN_TIMED_OUT' });
  });

  it('closes the window and answers cancelled on abort; a later event changes nothing', async () => {
    const h = harness({ open: async () => null });
    const abort = new AbortController();
    const answer = runInteractiveLogin(h.deps, { exchange, signal: abort.signal });
    await vi.advanceTimersByTimeAsync(0);
    abort.abort();
    h.deliver({ outcome: 'success', token: 'late' });
    await expect(answer).resolves.toEqual({ outcome: 'cancelled', token: null, lastLoginDate: null, errorCode: null });
    expect(h.commands).toContain('close_betfair_login');
  });

  it('rejects with the command\'s failure text', async () => {
    const h = harness({ open: async () => Promise.reject('LOGIN_WINDOW_ALREADY_OPEN') });
    await expect(runInteractiveLogin(h.deps, { exchange })).rejects.toThrow('LOGIN_WINDOW_ALREADY_OPEN');
  });

  it('opens nothing when it cannot listen', async () => {
    const h = harness({ listenFails: true });
    await expect(runInteractiveLogin(h.deps, { exchange })).resolves.toMatchObject({ errorCode: 'LISTENER_FAILED' });
    expect(h.commands).toEqual([]);
    expect(h.logs).toEqual(['interactive-login-listen-failed err=no bridge']);
  });

  it.each([
    [{ loginUrl: 'not a url', appKey: 'k' }, 'interactive login: unknown exchange host'],
    [{ loginUrl: exchange.loginUrl }, 'interactive login: missing app key'],
  ])('refuses a row %j', async (row, text) => {
    await expect(runInteractiveLogin(harness().deps, { exchange: row })).rejects.toThrow(text);
  });
});
