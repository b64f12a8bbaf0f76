import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LanguageModule, Resources } from './types';

const loaders = vi.hoisted(() => ({
  pt: vi.fn<() => Promise<LanguageModule>>(),
  it: vi.fn<() => Promise<LanguageModule>>(),
  es: vi.fn<() => Promise<LanguageModule>>(),
}));
vi.mock('./chunks', () => ({ LANGUAGE_CHUNKS: loaders }));

const english = vi.hoisted(() => ({ table: {} as Resources }));
vi.mock('./en', () => ({ get englishResources() { return english.table; } }));

const table = (texts: Resources): LanguageModule => ({ default: texts });

function deferred() {
  let resolve!: (module: LanguageModule) => void;
  const promise = new Promise<LanguageModule>((done) => { resolve = done; });
  return { promise, resolve };
}

async function freshI18n() {
  vi.resetModules();
  return import('./i18n');
}

beforeEach(() => {
  english.table = { settings: { settings: 'Settings' }, shared: { cancelOrders: 'Cancel {{count}} orders' } };
  loaders.pt.mockResolvedValue(table({ settings: { settings: 'Definições' } }));
  loaders.it.mockResolvedValue(table({ settings: { settings: 'Impostazioni' } }));
  loaders.es.mockResolvedValue(table({ settings: { settings: 'Ajustes' } }));
});
afterEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
});

describe('language loading', () => {
  it('loads Portuguese for a Brazilian Portuguese browser', async () => {
    const { changeLanguageLazily, i18n, languageHierarchy } = await freshI18n();
    expect(languageHierarchy('pt-BR')).toEqual(['pt-BR', 'pt', 'en']);
    await changeLanguageLazily('pt-BR');
    expect(loaders.pt).toHaveBeenCalledTimes(1);
    expect(i18n.t('settings.settings')).toBe('Definições');
  });

  it('loads nothing for a language without a module and shows English', async () => {
    const { changeLanguageLazily, i18n, loadLanguageWithFallbacks } = await freshI18n();
    expect(await loadLanguageWithFallbacks('de')).toBe(false);
    await changeLanguageLazily('de');
    expect(Object.values(loaders).every((loader) => loader.mock.calls.length === 0)).toBe(true);
    expect(i18n.t('settings.settings')).toBe('Settings');
  });

  it('ends in the last choice when an earlier language arrives later', async () => {
    const slowItalian = deferred();
    loaders.it.mockReturnValue(slowItalian.promise);
    const { changeLanguageLazily, i18n } = await freshI18n();
    const then = vi.fn();
    const italian = changeLanguageLazily('it', () => then('it'));
    await changeLanguageLazily('es', () => then('es'));
    slowItalian.resolve(table({ settings: { settings: 'Impostazioni' } }));
    await italian;
    expect(i18n.language).toBe('es');
    expect(i18n.t('settings.settings')).toBe('Ajustes');
    expect(then.mock.calls).toEqual([['es']]);
  });

  it('loads a module once and retries after a failed load', async () => {
    loaders.pt.mockRejectedValueOnce(new Error('offline'));
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { loadLanguageChunk } = await freshI18n();
    expect(await loadLanguageChunk('pt')).toBe(false);
    expect(error).toHaveBeenCalledWith('[i18n] could not load the translations for', 'pt', expect.any(Error));
    expect(await Promise.all([loadLanguageChunk('pt'), loadLanguageChunk('pt')])).toEqual([true, true]);
    expect(loaders.pt).toHaveBeenCalledTimes(2);
    error.mockRestore();
  });
});

describe('texts', () => {
  it('shows keys a translation lacks in English', async () => {
    english.table = { analytics: { dateFrom: 'From', dateTo: 'To' }, settings: { settings: 'Settings', hotMarket: 'Hot market' } };
    loaders.es.mockImplementation(() => import('./es/index'));
    const { changeLanguageLazily, i18n } = await freshI18n();
    await changeLanguageLazily('es');
    expect([i18n.t('analytics.dateFrom'), i18n.t('analytics.dateTo'), i18n.t('settings.hotMarket')])
      .toEqual(['From', 'To', 'Hot market']);
    expect(i18n.t('settings.settings')).not.toBe('Settings');
  });

  it.each([
    [3, 'Cancel 3 orders'],
    ['<b>2</b> & more', 'Cancel <b>2</b> & more orders'],
  ])('inserts the count %s without escaping', async (count, text) => {
    const { i18n } = await freshI18n();
    expect(i18n.t('shared.cancelOrders', { count })).toBe(text);
  });

  it('detects the language from local storage and writes the detected one back', async () => {
    localStorage.setItem('i18nextLng', 'it');
    const { i18n, loadBootLanguage } = await freshI18n();
    await loadBootLanguage();
    expect(i18n.language).toBe('it');
    expect(i18n.t('settings.settings')).toBe('Impostazioni');
    expect(localStorage.getItem('i18nextLng')).toBe('it');
  });
});
