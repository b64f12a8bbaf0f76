import { act } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { getCurrentVersion } from '../utils';
import { AppRoot } from './AppRoot';
import { byTestId, cleanup, render, stubBridge, waitForTestId } from './testing';

// The market data's upkeep loops run on worker timers, which need a real page.
vi.mock('worker-timers', () => import('../session/testing/globalTimers'));

afterEach(() => {
  cleanup();
  window.location.hash = '';
});

const emitted: { event: unknown; payload: unknown }[] = [];

const shell = (label: string) => {
  emitted.length = 0;
  stubBridge(label, async (cmd, args) => {
    if (cmd === 'plugin:event|emit') emitted.push({ event: args?.event, payload: args?.payload });
    return cmd === 'plugin:app|version' ? '0.4.51' : Promise.reject(`${cmd} is not available yet`);
  });
};

// A view's chunk is loaded on first use, which a busy machine can make slow.
const VIEW_LOAD_MS = 15000;

describe('routes', () => {
  it.each([
    ['#/market', '#/entry', 'entry-page'],
    ['#/', '#/entry', 'entry-page'],
    ['#/analytics', '#/entry', 'entry-page'],
    ['#/marketView', '#/marketView', 'view-market-view'],
    ['#/ladder-builder', '#/ladder-builder', 'view-ladder-builder'],
  ])('logged out, the main window at %s ends at %s', async (start, end, view) => {
    shell('main');
    window.location.hash = start;
    const container = await render(<AppRoot />);
    expect(await waitForTestId(container, view, VIEW_LOAD_MS)).not.toBeNull();
    expect(window.location.hash).toBe(end);
  });

  it('logged out, the main window draws the entry page and the version the boot read in its first commit', async () => {
    shell('main');
    await getCurrentVersion();
    const container = document.body.appendChild(document.createElement('div'));
    const root = createRoot(container);
    act(() => {
      flushSync(() => root.render(<AppRoot />));
      expect(byTestId(container, 'entry-version')?.textContent).toBe('Version 0.4.51');
    });
    act(() => root.unmount());
  });

  it.each([
    ['1_234::::5678', 'view-single-ladder'],
    ['1_234:::marketView', 'view-market-view'],
    ['1_234:::marketCharts', 'view-market-charts'],
    ['1_234:::matrix', 'view-matrix'],
  ])('window %s opens its own view', async (label, view) => {
    shell(label);
    const container = await render(<AppRoot />);
    expect(await waitForTestId(container, view, VIEW_LOAD_MS)).not.toBeNull();
  });

  it('shows the version the shell reports', async () => {
    shell('main');
    const container = await render(<AppRoot />);
    expect((await waitForTestId(container, 'entry-version'))?.textContent).toBe('Version 0.4.51');
  });

  it('reads the stored settings in every window', async () => {
    shell('1_234:::marketView');
    localStorage.setItem('settings', JSON.stringify({ global: { darkMode: false } }));
    document.documentElement.classList.add('dark');
    await render(<AppRoot />);
    expect(document.documentElement.classList.contains('dark')).toBe(false);
    localStorage.clear();
  });

  it('has no kit gallery outside automation', async () => {
    shell('main');
    window.location.hash = '#/kit-gallery';
    const container = await render(<AppRoot />);
    // An unknown path ends at the entry page; a gallery route would have held the window there.
    expect(await waitForTestId(container, 'entry-page')).not.toBeNull();
    expect(window.location.hash).toBe('#/entry');
    expect(byTestId(container, 'kit-gallery')).toBeNull();
  });

  it('keeps the market window widths in step in every window', async () => {
    shell('1_234:::marketView');
    await render(<AppRoot />);
    const asked = emitted.filter((e) => e.event === 'local-storage-request').map((e) => (e.payload as { key: string }).key);
    expect(asked).toEqual(expect.arrayContaining(['marketWindowWidth', 'marketDynamicLadderRunnerWidth']));
  });
});
