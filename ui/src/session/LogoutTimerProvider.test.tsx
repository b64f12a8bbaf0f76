import { act } from 'react';
import { toast } from 'react-toastify';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../app/testing';
import { LoadingProvider } from '../kit';
import { CoreProvider, useCore, type CoreValue } from './CoreProvider';
import { findJurisdiction } from './jurisdictionTable';
import { LOGOUT_WARNING_TEXT } from './logoutCountdown';
import { LogoutTimerProvider, useLogoutTimer, type LogoutTimerValue } from './LogoutTimerProvider';
import { pageBridge } from './testing/pageBridge';

vi.mock('worker-timers', () => import('./testing/globalTimers'));

const BRASIL = findJurisdiction('Brasil')!;
const ITALY = findJurisdiction('Italy')!;
const session = (exchange = BRASIL) => ({
  exchange, appKey: exchange.appKey, exchangeToken: 'tok', vendorClientId: 'vc', loginUsername: 'ana',
});

let timer: LogoutTimerValue | null = null;
let core: CoreValue | null = null;
function Probe() {
  timer = useLogoutTimer();
  core = useCore();
  return null;
}

async function mount(label: string, stored: unknown) {
  localStorage.setItem('core', JSON.stringify(stored));
  const bridge = pageBridge(label, (cmd) => {
    if (cmd === 'plugin:window|get_all_windows') return ['main'];
    if (cmd === 'plugin:http|fetch_send') return { status: 200, headers: [] };
    return cmd === 'plugin:http|fetch_read_body' ? new ArrayBuffer(0) : null;
  });
  await render(
    <LoadingProvider>
      <CoreProvider>
        <LogoutTimerProvider>
          <Probe />
        </LogoutTimerProvider>
      </CoreProvider>
    </LoadingProvider>,
  );
  return bridge;
}

const seconds = (n: number) => act(async () => void vi.advanceTimersByTime(n * 1000));

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(toast, 'warning');
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  localStorage.clear();
  timer = core = null;
});

describe('the inactivity logout', () => {
  it('warns once in the last minute and logs out at zero, keeping the user name', async () => {
    const bridge = await mount('main', session());
    expect(timer?.timeLeft).toBe(86_400);
    await seconds(86_400 - 61);
    expect(timer?.timeLeft).toBe(61);
    expect(toast.warning).not.toHaveBeenCalled();
    await seconds(1);
    expect(toast.warning).toHaveBeenCalledWith(LOGOUT_WARNING_TEXT);
    await seconds(59);
    expect(toast.warning).toHaveBeenCalledTimes(1);
    expect(core?.isLoggedIn).toBe(true);
    await seconds(1);
    expect(core).toMatchObject({ isLoggedIn: false, loginUsername: 'ana', exchange: BRASIL });
    expect(bridge.calls.map((c) => c.cmd)).toContain('stop_stream');
    expect(bridge.calls.find((c) => c.cmd === 'log_conn_event_js')?.args).toEqual({
      event: 'logout', detail: 'reason=inactivity-timer keepUsername=1',
    });
  });

  it('a placement restarts the 24 hours, and clears the warning', async () => {
    await mount('main', session());
    await seconds(86_400 - 30);
    expect(toast.warning).toHaveBeenCalledTimes(1);
    await act(async () => timer!.resetTimer());
    expect(timer?.timeLeft).toBe(86_400);
    await seconds(86_400 - 30);
    expect(toast.warning).toHaveBeenCalledTimes(2);
    expect(core?.isLoggedIn).toBe(true);
  });

  it.each([
    ['a single-runner ladder window', '1_2::::3', true],
    ['a market view', '1_2:::marketView', true],
    ['the native side', null, false],
    ['a radar window', 'radar-9', false],
  ])('a "timer-reset" from %s restarts the countdown in main: %s', async (_, source, restarts) => {
    const bridge = await mount('main', session());
    await seconds(100);
    await act(async () => bridge.deliver('timer-reset', null, source));
    expect(timer?.timeLeft).toBe(restarts ? 86_400 : 86_300);
  });

  it('in another window nothing counts, and a placement there tells main', async () => {
    const bridge = await mount('1_2::::3', session());
    expect(timer?.timeLeft).toBeNull();
    await act(async () => timer!.resetTimer());
    expect(bridge.calls.filter((c) => c.cmd === 'plugin:event|emit_to')).toEqual([
      { cmd: 'plugin:event|emit_to', args: { target: 'main', event: 'timer-reset', payload: null } },
    ]);
    await seconds(86_401);
    expect(core?.isLoggedIn).toBe(true);
  });

  it.each([
    ['a jurisdiction without the timer', session(ITALY)],
    ['no session', { exchange: BRASIL }],
  ])('with %s no countdown runs', async (_, stored) => {
    await mount('main', stored);
    await seconds(86_401);
    expect(timer?.timeLeft).toBe(86_400);
    expect(toast.warning).not.toHaveBeenCalled();
  });
});
