import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const ENTRY = '<div class="entry"><input name="user" value="trader1"></div>';

interface Start {
  readonly log: string[];
  readonly standIn: string | null;
  readonly calls: string[];
}

// What the app reads while it starts, as its providers read it.
const readSettings = () => localStorage.getItem('settings');

/** One page start: the entry, the app's reads and its first commit drawing `app`, and its first paint. */
async function start({ label = 'main', recovery = false, reload = false, app = ENTRY } = {}): Promise<Start> {
  vi.resetModules();
  document.body.innerHTML = '<div id="root"></div>';
  window.location.hash = '';
  const calls: string[] = [];
  vi.stubGlobal('__KELVARIN__', {
    label,
    invoke: async (command: string) => {
      calls.push(command);
      return command === 'launch_is_recovery' ? recovery : null;
    },
  });
  vi.spyOn(performance, 'getEntriesByType').mockReturnValue(reload ? ([{ type: 'reload' }] as unknown as PerformanceEntryList) : []);
  const page = await import('./firstFrameStart');
  await page.showFirstFrame();
  const root = document.getElementById('root') as HTMLElement;
  const standIn = root.innerHTML === '' ? null : root.innerHTML;
  readSettings();
  // The app's first commit replaces the root's content and opens at the entry page.
  root.innerHTML = app;
  page.takeOverFirstFrame();
  window.location.hash = '#/entry';
  const log: string[] = [];
  page.keepFirstFrame((event, detail) => log.push(`${event} ${detail}`));
  return { log, standIn, calls };
}

beforeEach(() => localStorage.setItem('settings', '{"theme":"dark"}'));
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe('the entry page drawn at an earlier start', () => {
  it('is shown and the window shown with it at the next start that reads the same storage', async () => {
    const first = await start();
    expect(first.standIn).toBeNull();
    expect(first.log).toEqual(['first-frame shown=no same=- kept=yes']);

    const second = await start();
    expect(second.standIn).toBe(ENTRY);
    expect(second.calls).toContain('plugin:window|show');
    expect(second.log[0]).toMatch(/^first-frame shown=yes painted=\d+ same=yes kept=yes$/);
  });

  it('says so when the app drew another frame than the stand-in', async () => {
    await start();
    expect((await start({ app: '<div class="entry">changed</div>' })).log[0]).toMatch(/shown=yes painted=\d+ same=no kept=yes/);
  });

  it.each([
    ['a value it was drawn from changed', () => localStorage.setItem('settings', '{"theme":"light"}'), {}],
    ['the page was reloaded', () => undefined, { reload: true }],
    ['the start is the relaunch after a crash', () => undefined, { recovery: true }],
    ['the window is not the main one', () => undefined, { label: 'main:::marketView' }],
  ])('is not shown where %s', async (_case, between, options) => {
    await start();
    between();
    const next = await start(options);
    expect(next.standIn).toBeNull();
    expect(next.calls).not.toContain('plugin:window|show');
  });
});
