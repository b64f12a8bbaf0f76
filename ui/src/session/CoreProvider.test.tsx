import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render, stubBridge } from '../app/testing';
import { LoadingProvider } from '../kit';
import { CoreProvider, useCore, type CoreValue } from './CoreProvider';
import { findJurisdiction } from './jurisdictionTable';

const ITALY = findJurisdiction('Italy')!;
const OLD_ITALY = { ...ITALY, appKey: 'retired-key', bettingUrl: 'https://old.example/rpc' };

let seen: CoreValue | null = null;
function Probe() {
  seen = useCore();
  return null;
}

async function mount(label: string, stored: unknown, invoke: (cmd: string, args?: unknown) => Promise<unknown> = async () => null) {
  localStorage.setItem('core', JSON.stringify(stored));
  stubBridge(label, invoke as (cmd: string) => Promise<unknown>);
  await render(
    <LoadingProvider>
      <CoreProvider>
        <Probe />
      </CoreProvider>
    </LoadingProvider>,
  );
  return () => seen!;
}

afterEach(() => {
  cleanup();
  localStorage.clear();
  seen = null;
});

describe('the session core', () => {
  it('in main replaces an older copy of a row by the table row and its key on mount', async () => {
    const core = await mount('main', { exchange: OLD_ITALY, appKey: 'retired-key', exchangeToken: 't' });
    expect(core().exchange).toEqual(ITALY);
    expect(core().appKey).toBe(ITALY.appKey);
    expect(JSON.parse(localStorage.getItem('core')!).exchange).toEqual(ITALY);
  });

  it('in a market window takes the record as main wrote it', async () => {
    const core = await mount('1_2:::marketView', { exchange: OLD_ITALY, appKey: 'retired-key' });
    expect(core().exchange).toEqual(OLD_ITALY);
  });

  it('keeps a row the table does not know', async () => {
    const row = { name: 'Elsewhere', appKey: 'k' };
    const core = await mount('main', { exchange: row });
    expect(core().exchange).toEqual(row);
  });

  it('picks a default jurisdiction only while none is stored, even when asked after a newer choice', async () => {
    const core = await mount('main', {});
    const elsewhere = { name: 'Elsewhere', appKey: 'k' };
    await act(async () => {
      core().updateCoreState({ exchange: elsewhere, appKey: 'k' });
      core().setDefaultExchange(ITALY);
    });
    expect(core().exchange).toEqual(elsewhere);
    await act(async () => core().resetCoreState());
    await act(async () => core().updateCoreState({ exchange: {} as never }));
    await act(async () => core().setDefaultExchange(ITALY));
    expect(core().exchange).toEqual(ITALY);
    expect(core().appKey).toBe(ITALY.appKey);
  });

  it('reads a damaged record as the defaults, and is logged in only with token, vendor id and key', async () => {
    const core = await mount('main', { exchange: 'x', exchangeToken: 7, currencyCode: null });
    expect(core()).toMatchObject({ exchange: {}, exchangeToken: null, currencyCode: 'GBP', isLoggedIn: false });
    await act(async () => core().updateCoreState({ exchangeToken: 'tok', vendorClientId: 'v' }));
    expect(core().isLoggedIn).toBe(false);
    await act(async () => core().setExchange(ITALY));
    expect(core().isLoggedIn).toBe(true);
  });

  it.each([
    [true, 'ana'],
    [false, null],
  ])('a reset keeping the user name %s keeps the row and currency and can block updates', async (keepUsername, username) => {
    const core = await mount('main', {
      exchange: ITALY, appKey: ITALY.appKey, exchangeToken: 't', vendorClientId: 'v', loginUsername: 'ana', currencyCode: 'EUR',
      accountDetails: { firstName: 'A' },
    });
    await act(async () => core().resetCoreState(true, { keepUsername }));
    expect(core()).toMatchObject({
      exchange: ITALY, exchangeToken: null, appKey: null, currencyCode: 'EUR', accountDetails: {}, loginUsername: username,
    });
    expect(core().shouldBlockUpdates.current).toBe(true);
  });

  it.each([
    [true, 'ana'],
    [false, null],
  ])('logout with keepUsername %s stops the stream and keeps the user name only when asked', async (keepUsername, username) => {
    const commands: string[] = [];
    const core = await mount('main', { exchange: ITALY, appKey: ITALY.appKey, exchangeToken: 't', vendorClientId: 'v', loginUsername: 'ana' }, async (cmd) => {
      commands.push(cmd);
      if (cmd === 'plugin:window|get_all_windows') return ['main'];
      if (cmd === 'plugin:http|fetch_send') return { status: 200, headers: [] };
      return cmd === 'plugin:http|fetch_read_body' ? new ArrayBuffer(0) : null;
    });
    await act(async () => core().logoutUser({ exchangeToken: 't', exchange: ITALY, keepUsername, reason: 'user-menu' }));
    expect(commands).toContain('stop_stream');
    await expect.poll(() => commands).toContain('plugin:http|fetch_send');
    expect(core()).toMatchObject({ exchangeToken: null, isLoggedIn: false, loginUsername: username });
  });

  it('refuses to be used outside its provider', async () => {
    stubBridge('main');
    const Outside = () => {
      useCore();
      return null;
    };
    const original = console.error;
    console.error = () => undefined;
    try {
      await expect(render(<Outside />)).rejects.toThrow('useCore must be used within a CoreProvider');
    } finally {
      console.error = original;
    }
  });
});
