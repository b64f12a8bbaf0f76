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

async function open() {
  await act(async () => {
    button().dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
    await new Promise((resolve) => setTimeout(resolve, 50));
  });
}

describe('LanguageSelect', () => {
  it('shows the current language with its flag and follows a change', async () => {
    await render(<LanguageSelect />);
    expect(button().textContent).toBe('English');
    expect(button().querySelector('.fi-gb')).not.toBeNull();
    i18n.addResourceBundle('it', 'translation', { settings: { settings: 'Impostazioni' } });
    await act(async () => { await i18n.changeLanguage('it'); });
    expect(button().textContent).toBe('Italiano');
    expect(button().querySelector('.fi-it')).not.toBeNull();
  });

  it('lists every supported language, marks the current one and switches lazily', async () => {
    await render(<LanguageSelect />);
    await open();
    expect(options().map((option) => option.textContent)).toEqual(['English', 'Português', 'Italiano', 'Español']);
    expect(options().map((option) => option.querySelector('[data-testid="language-selected"]') !== null))
      .toEqual([true, false, false, false]);
    await act(async () => { (options()[3] as HTMLElement).click(); });
    expect(changeLanguageLazily).toHaveBeenCalledWith('es');
  });
});
