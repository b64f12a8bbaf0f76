import { afterEach, describe, expect, it, vi } from 'vitest';
import { bootstrapApp, type BootDeps } from './bootstrapApp';
import type { WindowControl } from './windowControl';

function harness(label: string, overrides: Partial<BootDeps> = {}, win: Partial<WindowControl> = {}) {
  const events: string[] = [];
  const note = (text: string) => () => void events.push(text);
  const deps: BootDeps = {
    label,
    window: {
      setLogicalSize: async (size) => void events.push(`size ${size.width}x${size.height}`),
      show: async () => void events.push('show'),
      innerSize: async () => ({ width: 0, height: 0 }),
      outerPosition: async () => ({ x: 0, y: 0 }),
      monitorScale: async () => 1,
      onResize: async () => undefined,
      onMove: async () => undefined,
      ...win,
    },
    sizes: { read: async () => null, write: () => undefined },
    log: (event, detail) => events.push(`${event} ${detail}`),
    languageReady: Promise.resolve(),
    installGeometryRecorder: async () => note('geometry')(),
    storageSteps: [{ name: 'mirror', run: note('mirror') }],
    migrationSteps: [{ name: 'migrate', run: ({ version }) => events.push(`migrate ${version}`) }],
    getVersion: async () => '0.4.51',
    launchIsRecovery: async () => false,
    render: note('render'),
    afterPaint: (report) => report(),
    rootChildCount: () => 1,
    ...overrides,
  };
  return { deps, events };
}

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('bootstrapApp', () => {
  it('runs the main window steps in order and logs the boot lines', async () => {
    const { deps, events } = harness('main');
    await bootstrapApp(deps);
    expect(events).toEqual([
      'show', 'boot-shown savedSize=none', 'geometry', 'mirror', 'migrate 0.4.51',
      'boot-render via=bootstrap', 'render', 'app-painted root=1',
    ]);
    expect(window.__QX_LAUNCH_IS_RECOVERY__).toBe(false);
  });

  it('asks for the version and the recovery flag before it shows the window', async () => {
    const { deps, events } = harness('main', {
      getVersion: async () => (events.push('version asked'), '0.4.51'),
      launchIsRecovery: async () => (events.push('recovery asked'), false),
    });
    await bootstrapApp(deps);
    expect(events.slice(0, 3)).toEqual(['version asked', 'recovery asked', 'show']);
  });

  it('puts the page clock at render, commit and paint on the paint line', async () => {
    const clock = [10.4, 52.6, 90];
    const { deps, events } = harness('main', { now: () => clock.shift() ?? -1 });
    await bootstrapApp(deps);
    expect(events.at(-1)).toBe('app-painted root=1 render=10 commit=53 painted=90');
  });

  it.each([
    [{ width: 300, height: 500 }, 'size 380x650', 'savedSize=300x500'],
    [{ width: 1200.4, height: 900.6 }, 'size 1200.4x900.6', 'savedSize=1200x901'],
  ])('restores a saved main size %j, at least 380 x 650', async (saved, size, shown) => {
    const { deps, events } = harness('main', { sizes: { read: async () => saved, write: () => undefined } });
    await bootstrapApp(deps);
    expect(events.slice(0, 3)).toEqual([size, 'show', `boot-shown ${shown}`]);
  });

  it('keeps going when each step fails, and still shows and renders', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const fail = () => Promise.reject(new Error('boom'));
    const { deps, events } = harness(
      'main',
      {
        sizes: { read: fail, write: () => undefined },
        installGeometryRecorder: fail,
        storageSteps: [{ name: 'a', run: () => { throw new Error('a'); } }, { name: 'b', run: () => events.push('b') }],
        getVersion: fail,
        launchIsRecovery: fail,
        languageReady: fail(),
      },
      { show: fail },
    );
    await bootstrapApp(deps);
    expect(events).toEqual(['boot-shown savedSize=none', 'b', 'migrate null', 'boot-render via=bootstrap', 'render', 'app-painted root=1']);
    expect(console.error).toHaveBeenCalledWith('restore main window size failed', expect.any(Error));
  });

  it('falls back to showing and rendering when an unguarded part throws', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let first = true;
    const { deps, events } = harness('main', {
      render: () => {
        if (first) {
          first = false;
          throw new Error('render');
        }
        events.push('render');
      },
    });
    await bootstrapApp(deps);
    expect(events.slice(-4)).toEqual(['show', 'boot-render via=bootstrap-failed', 'render', 'app-painted root=1']);
    expect(console.error).toHaveBeenCalledWith('Application bootstrap failed', expect.any(Error));
  });

  it('writes no boot lines and runs no migrations in other windows', async () => {
    const { deps, events } = harness('1_2:::marketView');
    await bootstrapApp(deps);
    expect(events).toEqual(['show', 'geometry', 'mirror', 'render']);
  });

  it('renders after 1.5 s when the language table is slow', async () => {
    vi.useFakeTimers();
    const { deps, events } = harness('1_2:::matrix', { languageReady: new Promise(() => undefined) });
    const done = bootstrapApp(deps);
    await vi.advanceTimersByTimeAsync(1499);
    expect(events).not.toContain('render');
    await vi.advanceTimersByTimeAsync(1);
    await done;
    expect(events).toContain('render');
  });
});
