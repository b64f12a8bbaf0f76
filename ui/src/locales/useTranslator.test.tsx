import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '../app/testing';
import { i18n } from './i18n';
import { type Translate, useTranslator } from './useTranslator';

afterEach(async () => {
  cleanup();
  await i18n.changeLanguage('en');
});

describe('useTranslator', () => {
  it('keeps one function per language and renders again on a change', async () => {
    i18n.addResourceBundle('en', 'translation', { probe: { text: 'Stake {{count}}' } }, true, true);
    i18n.addResourceBundle('it', 'translation', { probe: { text: 'Puntata {{count}}' } }, true, true);
    await i18n.changeLanguage('en');
    const seen: Translate[] = [];
    function Probe() {
      const t = useTranslator();
      seen.push(t);
      return <span>{t('probe.text', { count: 2 })}</span>;
    }
    const container = await render(<Probe />);
    expect(container.textContent).toBe('Stake 2');
    await act(async () => { await i18n.changeLanguage('en'); });
    await act(async () => { await i18n.changeLanguage('it'); });
    expect(container.textContent).toBe('Puntata 2');
    expect(new Set(seen).size).toBe(2);
  });
});
