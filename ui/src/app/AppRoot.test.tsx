import { afterEach, describe, expect, it } from 'vitest';
import { AppRoot } from './AppRoot';
import { byTestId, cleanup, render, stubBridge, waitForTestId } from './testing';

afterEach(() => {
  cleanup();
  window.location.hash = '';
});

const shell = (label: string) =>
  stubBridge(label, async (cmd) => (cmd === 'plugin:app|version' ? '0.4.51' : Promise.reject(`${cmd} is not available yet`)));

describe('routes', () => {
  it.each([
    ['#/market', '#/entry', 'view-entry'],
    ['#/', '#/entry', 'view-entry'],
    ['#/analytics', '#/entry', 'view-entry'],
    ['#/marketView', '#/marketView', 'view-market-view'],
    ['#/ladder-builder', '#/ladder-builder', 'view-ladder-builder'],
  ])('logged out, the main window at %s ends at %s', async (start, end, view) => {
    shell('main');
    window.location.hash = start;
    const container = await render(<AppRoot />);
    expect(await waitForTestId(container, view)).not.toBeNull();
    expect(window.location.hash).toBe(end);
  });

  it.each([
    ['1_234::::5678', 'view-single-ladder'],
    ['1_234:::marketView', 'view-market-view'],
    ['1_234:::marketCharts', 'view-market-charts'],
    ['1_234:::matrix', 'view-matrix'],
  ])('window %s opens its own view', async (label, view) => {
    shell(label);
    const container = await render(<AppRoot />);
    expect(await waitForTestId(container, view)).not.toBeNull();
  });

  it('shows the version the shell reports', async () => {
    shell('main');
    const container = await render(<AppRoot />);
    expect(byTestId(container, 'app-version')?.textContent).toBe('0.4.51');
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
    expect(byTestId(container, 'kit-gallery')).toBeNull();
  });
});
