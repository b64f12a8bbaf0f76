import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../app/testing';
import { i18n } from './i18n';
import { LanguageSelect } from './LanguageSelect';

const changeLanguageLazily = vi.hoisted(() => vi.fn(async () => undefined));
vi.mock('./i18n', async (importOriginal) => ({ ...(await importOriginal<typeof import('./i18n')>()), changeLanguageLazily }));

class NoResizeObserver {
  observe() {}
  unobserve() {}
  disconnect() {}
}

beforeEach(() => vi.stubGlobal('ResizeObserver', NoResizeObserver));
afterEach(async () => {
  cleanup();
  await i18n.changeLanguage('en');
});

const button = () => document.getElementById('language-select')!;
const options = () => [...document.querySelectorAll('[role="option"]')];

/** Renders the picker and waits for its listbox, which comes after the stand-in. */
async function renderListbox() {
  const container = await render(<LanguageSelect />);
  const deadline = Date.now() + 3000;
  while (!document.getElementById('language-select') && Date.now() < deadline) {
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  }
  return container;
}

async function open() {
  await act(async () => {
    button().dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
    await new Promise((resolve) => setTimeout(resolve, 50));
  });
}

describe('LanguageSelect', () => {
  it('draws the closed button before its listbox comes, and opens it then if pressed meanwhile', async () => {
    const container = await render(<LanguageSelect />);
    const standIn = container.querySelector('button')!;
    expect(document.getElementById('language-select')).toBeNull();
    expect(standIn.textContent).toBe('English');
    expect(standIn.querySelector('.fi-gb')).not.toBeNull();
    act(() => standIn.click());
    await renderListbox();
    const real = button();
    expect(real.className).toBe(standIn.className);
    expect(real.innerHTML).toBe(standIn.innerHTML);
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(options().map((option) => option.textContent)).toEqual(['English', 'Português', 'Italiano', 'Español']);
  });

  it('shows the current language with its flag and follows a change', async () => {
    await renderListbox();
    expect(button().textContent).toBe('English');
    expect(button().querySelector('.fi-gb')).not.toBeNull();
    i18n.addResourceBundle('it', 'translation', { settings: { settings: 'Impostazioni' } });
    await act(async () => { await i18n.changeLanguage('it'); });
    expect(button().textContent).toBe('Italiano');
    expect(button().querySelector('.fi-it')).not.toBeNull();
  });

  it('lists every supported language, marks the current one and switches lazily', async () => {
    await renderListbox();
    await open();
    expect(options().map((option) => option.textContent)).toEqual(['English', 'Português', 'Italiano', 'Español']);
    expect(options().map((option) => option.querySelector('[data-testid="language-selected"]') !== null))
      .toEqual([true, false, false, false]);
    await act(async () => { (options()[3] as HTMLElement).click(); });
    expect(changeLanguageLazily).toHaveBeenCalledWith('es');
  });
});
