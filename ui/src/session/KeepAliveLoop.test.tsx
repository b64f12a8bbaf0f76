import { act } from 'react';
import { toast } from 'react-toastify';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../app/testing';
import { LoadingProvider } from '../kit';
import { invoke, logConnEvent } from '../utils';
import { CoreProvider, useCore, type CoreValue } from './CoreProvider';
import { findJurisdiction } from './jurisdictionTable';
import { KeepAliveLoop } from './KeepAliveLoop';
import { createKeepAliveScheduler } from './keepAliveScheduler';
import { pageBridge } from './testing/pageBridge';

vi.mock('worker-timers', () => import('./testing/globalTimers'));

const BRASIL = findJurisdiction('Brasil')!;
const SESSION = { exchange: BRASIL, appKey: BRASIL.appKey, exchangeToken: 'tok-1', vendorClientId: 'vc' };
const HEADERS = [
  ['X-Application', BRASIL.appKey],
  ['X-Authentication', 'tok-1'],
  ['Accept', 'application/json'],
  ['Content-Type', 'application/json'],
];

let core: CoreValue | null = null;
function Probe() {
  core = useCore();
  return null;
}

async function mount(label: string, stored: unknown, status = 200) {
  localStorage.setItem('core', JSON.stringify(stored));
  const bridge = pageBridge(label, (cmd) => {
    if (cmd === 'plugin:http|fetch') return 1;
    if (cmd === 'plugin:http|fetch_send') return { status, headers: [['date', new Date().toUTCString()]] };
    if (cmd === 'plugin:http|fetch_read_body') return new TextEncoder().encode('{"status":"SUCCESS","error":""}').buffer;
    return null;
  });
  const scheduler = createKeepAliveScheduler({
    now: Date.now, invoke, log: logConnEvent, setTimer: (run, ms) => setTimeout(run, ms), clearTimer: (id) => clearTimeout(id as number),
  });
  await render(
    <LoadingProvider>
      <CoreProvider>
        <KeepAliveLoop scheduler={scheduler} />
        <Probe />
      </CoreProvider>
    </LoadingProvider>,
  );
  const commands = (name: string) => bridge.calls.filter((c) => c.cmd === name).map((c) => c.args);
  const logged = (event: string) => commands('log_conn_event_js').filter((args) => args?.event === event).map((args) => args?.detail);
  return { bridge, commands, logged };
}

const advance = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(Math, 'random').mockReturnValue(0.5);
  vi.spyOn(toast, 'error');
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  localStorage.clear();
  core = null;
});

describe('the keep-alive loop', () => {
  it('in main probes at once: arms the native side with the request it posts, and tells the windows', async () => {
    const page = await mount('main', SESSION);
    await advance(0);
    expect(page.commands('keepalive_arm')).toEqual([{ url: BRASIL.keepALiveUrl, headers: HEADERS }]);
    expect(page.commands('plugin:http|fetch')).toEqual([{ clientConfig: { method: 'POST', url: BRASIL.keepALiveUrl, headers: HEADERS } }]);
    expect(page.commands('plugin:event|emit')).toContainEqual({ event: 'session-alive', payload: { source: 'boot' } });
    expect(page.logged('keepalive-ok')).toEqual(['reason=boot ssoidLen=5 vcid=vc']);
  });

  it('ticks at the interval; a new token resets the scheduler and the next call carries it', async () => {
    const page = await mount('main', SESSION);
    await advance(300_000);
    expect(page.logged('keepalive-ok')).toEqual(['reason=boot ssoidLen=5 vcid=vc', 'reason=interval ssoidLen=5 vcid=vc']);
    await act(async () => core!.updateCoreState({ exchangeToken: 'tok-22' }));
    await advance(0);
    expect(page.logged('keepalive-reset')).toEqual(['applied=1', 'applied=1']);
    expect(page.commands('plugin:http|fetch')).toHaveLength(2);
    await advance(300_000);
    expect(page.logged('keepalive-ok').at(-1)).toBe('reason=interval ssoidLen=6 vcid=vc');
    expect(page.commands('keepalive_arm').at(-1)?.headers).toContainEqual(['X-Authentication', 'tok-22']);
  });

  it('disarms the native side when the session ends, and then calls nothing', async () => {
    const page = await mount('main', SESSION);
    await advance(0);
    await act(async () => core!.resetCoreState());
    await advance(600_000);
    expect(page.commands('keepalive_disarm')).toHaveLength(1);
    expect(page.commands('plugin:http|fetch')).toHaveLength(1);
  });

  it('a failed first probe shows one notice until the token changes', async () => {
    const page = await mount('main', SESSION, 503);
    await advance(0);
    expect(page.logged('keepalive-fail')).toEqual(['reason=boot ssoidLen=5 vcid=vc err=keepAlive http 503']);
    expect(page.logged('keepalive-boot-notice')).toEqual(['offline=0']);
    expect(toast.error).toHaveBeenCalledTimes(1);
    await advance(300_000);
    expect(toast.error).toHaveBeenCalledTimes(1);
  });

  it.each(['1_2:::marketView', '1_2::::3'])('in %s does nothing', async (label) => {
    const page = await mount(label, SESSION);
    await advance(600_000);
    expect(page.bridge.calls.filter((c) => c.cmd.startsWith('keepalive_') || c.cmd.startsWith('plugin:http'))).toEqual([]);
  });
});
