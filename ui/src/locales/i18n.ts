import i18next from 'i18next';
import LanguageDetector from 'i18next-browser-languagedetector';
import { initReactI18next } from 'react-i18next';
import { LANGUAGE_CHUNKS } from './chunks';
import { deepMerge } from './deepMerge';
import { englishResources } from './en';
import { seedResources } from './seed';
import type { LanguageModule } from './types';

export const NAMESPACE = 'translation';

export const i18n = i18next.createInstance();

void i18n
  .use(LanguageDetector)
  .use(initReactI18next)
  .init({
    fallbackLng: 'en',
    showSupportNotice: false,
    ns: [NAMESPACE],
    defaultNS: NAMESPACE,
    interpolation: { escapeValue: false },
    returnObjects: false,
    detection: {
      order: ['querystring', 'cookie', 'localStorage', 'sessionStorage', 'navigator', 'htmlTag'],
      lookupQuerystring: 'lng',
      lookupCookie: 'i18next',
      lookupLocalStorage: 'i18nextLng',
      lookupSessionStorage: 'i18nextLng',
      caches: ['localStorage'],
      excludeCacheFor: ['cimode'],
    },
    resources: { en: { [NAMESPACE]: deepMerge(englishResources, seedResources.en) } },
  });

const loads = new Map<string, Promise<boolean>>();

export function loadLanguageChunk(language: string, chunks = LANGUAGE_CHUNKS): Promise<boolean> {
  const loader = chunks[language];
  if (!loader) return Promise.resolve(false);
  const started = loads.get(language);
  if (started) return started;
  const load = loader().then(
    (module: LanguageModule) => {
      i18n.addResourceBundle(language, NAMESPACE, deepMerge(module.default, seedResources[language]), true, true);
      return true;
    },
    (error: unknown) => {
      loads.delete(language);
      console.error('[i18n] could not load the translations for', language, error);
      return false;
    },
  );
  loads.set(language, load);
  return load;
}

export function languageHierarchy(language: string): string[] {
  if (!language) return [];
  const resolved = i18n.services?.languageUtils?.toResolveHierarchy(language);
  if (resolved?.length) return resolved;
  const base = language.split('-')[0] ?? language;
  return base === language ? [language] : [language, base];
}

export async function loadLanguageWithFallbacks(language: string): Promise<boolean> {
  const results = await Promise.all(languageHierarchy(language).map((code) => loadLanguageChunk(code)));
  return results.some(Boolean);
}

let switches = 0;

/** The last request wins, even when an earlier language's table arrives later. */
export async function changeLanguageLazily(language: string, then?: () => void): Promise<void> {
  switches += 1;
  const request = switches;
  await loadLanguageWithFallbacks(language);
  if (request !== switches) return;
  await i18n.changeLanguage(language);
  then?.();
}

/** Loads the detected language's tables; the bootstrap waits for this, but only so long. */
export async function loadBootLanguage(): Promise<void> {
  const language = i18n.language;
  try {
    const loaded = await loadLanguageWithFallbacks(language);
    if (loaded && i18n.language === language) await i18n.changeLanguage(language);
  } catch (error) {
    console.error('[i18n] boot language load failed', error);
  }
}
