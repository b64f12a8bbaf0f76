import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { App } from './App';

let root: Root | undefined;

beforeAll(() => {
  (globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
});

afterEach(() => {
  act(() => root?.unmount());
  root = undefined;
  document.body.replaceChildren();
  vi.unstubAllGlobals();
});

async function renderApp(): Promise<HTMLElement> {
  const container = document.createElement('div');
  document.body.append(container);
  root = createRoot(container);
  await act(async () => root?.render(<App />));
  return container;
}

function stubBridge(invoke: () => Promise<unknown>) {
  vi.stubGlobal('__KELVARIN__', { label: 'main', invoke, listen: () => () => {} });
}

const text = (container: HTMLElement, testId: string) =>
  container.querySelector(`[data-testid="${testId}"]`)?.textContent ?? null;

describe('App', () => {
  it('shows the version the shell reports, asking for it once', async () => {
    const invoke = vi.fn(async () => '0.4.51');
    stubBridge(invoke);

    const container = await renderApp();

    expect(container.querySelector('[data-testid="app-root"]')).not.toBeNull();
    expect(text(container, 'app-version')).toBe('0.4.51');
    expect(text(container, 'app-version-error')).toBeNull();
    expect(invoke).toHaveBeenCalledTimes(1);
    expect(invoke).toHaveBeenCalledWith('plugin:app|version', undefined);
  });

  it('leaves the version empty while it loads', async () => {
    stubBridge(() => new Promise(() => {}));

    const container = await renderApp();

    expect(text(container, 'app-version')).toBe('');
  });

  it.each([
    ['the shell refuses', () => stubBridge(() => Promise.reject('denied')), 'denied'],
    ['there is no bridge', () => {}, 'no bridge'],
  ])('shows the error text when %s', async (_case, arrange, error) => {
    arrange();

    const container = await renderApp();

    expect(text(container, 'app-version-error')).toBe(error);
    expect(text(container, 'app-version')).toBeNull();
  });
});
