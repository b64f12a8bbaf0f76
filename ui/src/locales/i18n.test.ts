import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import englishSettings from './en/settings';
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
  vi.restoreAllMocks();
  vi.clearAllMocks();
  localStorage.clear();
});

describe('language loading', () => {
  it.each([
    ['pt-BR', ['pt-BR', 'pt', 'en'], [loaders.pt], 'Definições'],
    ['de-DE', ['de-DE', 'de', 'en'], [], 'Settings'],
  ])('starts a %s browser with the hierarchy %j', async (browser, hierarchy, loaded, text) => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue([browser]);
    vi.spyOn(navigator, 'language', 'get').mockReturnValue(browser);
    const { i18n, languageHierarchy, loadBootLanguage } = await freshI18n();
    await loadBootLanguage();
    expect(i18n.language).toBe(browser);
    expect(languageHierarchy(browser)).toEqual(hierarchy);
    expect(Object.values(loaders).filter((loader) => loader.mock.calls.length > 0)).toEqual(loaded);
    expect(i18n.t('settings.settings')).toBe(text);
  });

  it('answers false for a language without a module', async () => {
    const { loadLanguageWithFallbacks } = await freshI18n();
    expect(await loadLanguageWithFallbacks('de')).toBe(false);
    expect(await loadLanguageWithFallbacks('')).toBe(false);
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
    english.table = { analytics: { dateFrom: 'From', dateTo: 'To' }, settings: englishSettings };
    loaders.es.mockImplementation(() => import('./es/index'));
    const { changeLanguageLazily, i18n } = await freshI18n();
    await changeLanguageLazily('es');
    expect([i18n.t('analytics.dateFrom'), i18n.t('analytics.dateTo'), i18n.t('settings.hotMarket')])
      .toEqual(['From', 'To', englishSettings.hotMarket]);
    expect(i18n.t('settings.settings')).toBe('Ajustes');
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
