import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createWindowOpener, CREATE_WAIT_MS, PENDING_OPEN_MS, type WindowOpenerDeps } from './openWindow';
import { onWindowCreateFailed } from './windowCreateFailed';
import { overlayStoredSettings } from './windowSettings';
import type { WindowShell } from './windowShell';

const MONITOR = {
  scaleFactor: 1, size: { width: 1920, height: 1080 },
  workArea: { position: { x: 0, y: 0 }, size: { width: 1920, height: 1040 } },
};

function fakeShell(create: (options: Record<string, unknown>) => Promise<void>) {
  const open = new Set<string>(['main']);
  const calls: string[] = [];
  const created: Record<string, unknown>[] = [];
  const shell: WindowShell = {
    labels: async () => [...open],
    focus: async (label) => void calls.push(`focus ${label}`),
    currentMonitor: async () => MONITOR,
    create: async (options) => {
      created.push(options);
      await create(options);
      open.add(String(options.label));
    },
    handle: (label) => ({ label, close: async () => undefined }),
  };
  return { shell, open, calls, created };
}

function opener(shell: WindowShell, settings: unknown = {}, stored: Record<string, unknown> = {}) {
  const log: string[] = [];
  const warnings: string[] = [];
  const deps: WindowOpenerDeps = {
    shell,
    settings: () => overlayStoredSettings(undefined, settings),
    readStored: (key) => stored[key] ?? null,
    log: (event, detail) => void log.push(`${event} ${detail}`),
    warn: (text, ms) => void warnings.push(`${text} ${ms}`),
  };
  return { ...createWindowOpener(deps), log, warnings };
}

describe('openWindow', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('creates a market view window once; a second call shares the pending one, a later one focuses', async () => {
    let finish!: () => void;
    const fake = fakeShell(() => new Promise<void>((resolve) => (finish = resolve)));
    const { openWindow } = opener(fake.shell);
    const first = openWindow('1_23:::marketView', { title: 'A - B', width: 900 });
    const second = openWindow('1_23:::marketView', { title: 'other' });
    expect(second).toBe(first);
    await vi.waitFor(() => expect(fake.created).toHaveLength(1));
    finish();
    expect((await first)?.label).toBe('1_23:::marketView');
    expect(fake.created[0]).toMatchObject({
      label: '1_23:::marketView', url: 'index.html/#/marketView?ladderTile=1', width: 900, height: 1040, y: 0,
      title: 'A - B', preventOverflow: true, alwaysOnTop: false, backgroundColor: '#57534e', decorations: false,
    });
    expect(fake.created[0]).not.toHaveProperty('x');
    await openWindow('1_23:::marketView', {});
    expect(fake.created).toHaveLength(1);
    expect(fake.calls).toEqual(['focus 1_23:::marketView']);
  });

  it.each([
    ['a single ladder', '1_2::::55', { marketGlobal: { ladderViewportTile: false } }, 'index.html/#/singleLadder?ladderTile=0'],
    ['another window', 'radar-9', {}, 'index.html/#/home'],
  ])('gives %s its route', async (_name, label, settings, url) => {
    const fake = fakeShell(async () => undefined);
    await opener(fake.shell, settings).openWindow(label);
    expect(fake.created[0]).toMatchObject({ url, width: 288, title: label });
  });

  it('centres a window that is not sorted in, and takes the stored vertical place when asked', async () => {
    const fake = fakeShell(async () => undefined);
    const settings = { global: { saveVerticalSizeOnOpen: true } };
    await opener(fake.shell, settings, { nonMainWindowVertical: { y: 40, height: 700 } })
      .openWindow('1_2:::marketView', { width: 900, sortInWindowOnOpen: false });
    expect(fake.created[0]).toMatchObject({ x: 510, y: 40, height: 700 });
  });

  it('a pending open is forgotten after 20 s even when the shell never answers', async () => {
    const fake = fakeShell(() => new Promise<void>(() => undefined));
    const { openWindow } = opener(fake.shell);
    const first = openWindow('1_9:::marketView');
    await vi.advanceTimersByTimeAsync(CREATE_WAIT_MS);
    // After 10 s the window counts as created.
    expect((await first)?.label).toBe('1_9:::marketView');
    const again = openWindow('1_9:::marketView');
    expect(again).not.toBe(first);
    await vi.advanceTimersByTimeAsync(PENDING_OPEN_MS);
  });

  it('a creation that lost a race focuses the window and shows no toast', async () => {
    const fake = fakeShell(async () => {
      throw 'a window with label "1_5:::marketView" already exists';
    });
    const { openWindow, log, warnings } = opener(fake.shell);
    const handle = await openWindow('1_5:::marketView');
    expect(handle?.label).toBe('1_5:::marketView');
    expect(log).toEqual(['window-create-raced label=1_5:::marketView']);
    expect(fake.calls).toEqual(['focus 1_5:::marketView']);
    expect(warnings).toEqual([]);
  });

  it('a failed creation logs, warns for 5 s, tells the listeners and returns nothing', async () => {
    const fake = fakeShell(async () => {
      throw new Error(`no display ${'x'.repeat(200)}`);
    });
    const heard: unknown[] = [];
    const stop = [
      onWindowCreateFailed(() => {
        throw new Error('listener broke');
      }),
      onWindowCreateFailed((failure) => heard.push(failure)),
    ];
    const { openWindow, log, warnings } = opener(fake.shell);
    expect(await openWindow('1_7:::marketView')).toBeUndefined();
    stop.forEach((unsubscribe) => unsubscribe());
    expect(log[0]).toBe(`window-create-failed label=1_7:::marketView err=no display ${'x'.repeat(109)}`);
    expect(log[1]).toBe('window-create-failed listener listener broke');
    expect(warnings).toEqual(["Couldn't open that window. Please try again. 5000"]);
    expect(heard).toEqual([{ marketId: '1.7', label: '1_7:::marketView' }]);
  });
});
