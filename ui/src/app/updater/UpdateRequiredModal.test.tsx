import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { NativeEvent } from '../../shell';
import { LoginStateProvider } from '../providers/LoginState';
import { MainWindowProvider } from '../providers/MainWindow';
import { byTestId, cleanup, render } from '../testing';
import { UpdateRequiredModal } from './UpdateRequiredModal';
import { UpdaterProvider } from './UpdaterProvider';

const offer = (version: string) => ({
  rid: 1,
  version,
  currentVersion: '0.4.51',
  date: null,
  body: null,
  rawJson: { version, platforms: { 'linux-x86_64': { url: `https://x.invalid/releases/download/v${version}/Kelvarin` } } },
});

// A page bridge whose updater answers from the test and whose shell reports download progress.
function fakeShell(label: string, offered: unknown) {
  const listeners = new Map<string, Set<(e: NativeEvent) => void>>();
  const calls: string[] = [];
  let finishDownload: () => void = () => undefined;
  let progressId: unknown;
  const invoke = vi.fn(async (cmd: string, args?: Record<string, unknown>) => {
    calls.push(cmd);
    if (cmd === 'plugin:app|version') return '0.4.51';
    if (cmd === 'plugin:updater|check') return offered;
    if (cmd === 'min_supported_version') return '0.4.20';
    if (cmd === 'plugin:updater|download_and_install') {
      progressId = args?.onEvent;
      return new Promise<null>((resolve) => (finishDownload = () => resolve(null)));
    }
    return null;
  });
  vi.stubGlobal('__KELVARIN__', {
    label,
    invoke,
    listen: (event: string, handler: (e: NativeEvent) => void) => {
      const set = listeners.get(event) ?? new Set();
      listeners.set(event, set.add(handler));
      return () => set.delete(handler);
    },
  });
  const progress = (payload: Record<string, unknown>, source: string | null = null) =>
    act(async () => {
      for (const handler of listeners.get('updater://download-progress') ?? []) {
        handler({ event: 'updater://download-progress', payload: { id: progressId, ...payload }, target: label, source });
      }
    });
  return { calls, progress, finish: () => act(async () => finishDownload()) };
}

const gate = (loggedIn = false) => (
  <MainWindowProvider>
    <LoginStateProvider value={{ loggedIn }}>
      <UpdaterProvider>
        <UpdateRequiredModal />
      </UpdaterProvider>
    </LoginStateProvider>
  </MainWindowProvider>
);

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

describe('the updater gate', () => {
  beforeEach(() => {
    vi.spyOn(console, 'debug').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it('asks for "Update required" on the login screen and installs with progress, then restarts', async () => {
    const shell = fakeShell('main', offer('0.4.52'));
    const container = await render(gate());
    await settle();
    const modal = byTestId(container, 'uploader-modal');
    expect(modal?.textContent).toContain('Update required');
    expect(modal?.textContent).toContain("v0.4.52 · you're on v0.4.51");

    await act(async () => (byTestId(container, 'uploader-install') as HTMLButtonElement).click());
    expect(byTestId(container, 'uploader-install')?.textContent).toBe('Updating…');
    await shell.progress({ event: 'Started', data: { contentLength: 200 } });
    await shell.progress({ event: 'Progress', data: { chunkLength: 50 } });
    expect(byTestId(container, 'uploader-progress')?.textContent).toBe('Downloading… 25%');
    await shell.progress({ event: 'Progress', data: { chunkLength: 100 } }, 'radar-1');
    expect(byTestId(container, 'uploader-progress')?.textContent).toBe('Downloading… 25%');
    await shell.progress({ event: 'Finished' });
    expect(byTestId(container, 'uploader-progress')?.textContent).toBe('Installing…');
    await shell.finish();
    expect(shell.calls).toContain('plugin:process|restart');
  });

  it('shows 0% for a download of unknown length until it finishes', async () => {
    const shell = fakeShell('main', offer('0.4.52'));
    const container = await render(gate());
    await settle();
    await act(async () => (byTestId(container, 'uploader-install') as HTMLButtonElement).click());
    await shell.progress({ event: 'Started', data: { contentLength: null } });
    await shell.progress({ event: 'Progress', data: { chunkLength: 5000 } });
    expect(byTestId(container, 'uploader-progress')?.textContent).toBe('Downloading… 0%');
    await shell.progress({ event: 'Finished' });
    expect(byTestId(container, 'uploader-progress')?.textContent).toBe('Installing…');
  });

  it.each([
    ['no update', 'main', null, false],
    ['the installed version offered again', 'main', offer('0.4.51'), false],
    ['a package of an older release', 'main', { ...offer('0.4.52'), rawJson: offer('0.4.40').rawJson }, false],
    ['a newer version while logged in', 'main', offer('0.4.52'), true],
  ])('stays away for %s', async (_name, label, offered, loggedIn) => {
    fakeShell(label, offered);
    const container = await render(gate(loggedIn));
    await settle();
    expect(byTestId(container, 'uploader-modal')).toBeNull();
  });

  it('checks only in the main window, and only while online', async () => {
    const market = fakeShell('1_234:::marketView', offer('0.4.52'));
    await render(gate());
    await settle();
    expect(market.calls).not.toContain('plugin:updater|check');
    cleanup();

    const online = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    const main = fakeShell('main', offer('0.4.52'));
    const container = await render(gate());
    await settle();
    expect(main.calls).not.toContain('plugin:updater|check');
    online.mockReturnValue(true);
    await act(async () => window.dispatchEvent(new Event('online')));
    await settle();
    expect(main.calls).toContain('plugin:updater|check');
    expect(byTestId(container, 'uploader-modal')).not.toBeNull();
  });
});
