import { useCallback, useSyncExternalStore } from 'react';
import { i18n } from './i18n';

function subscribe(onChange: () => void): () => void {
  i18n.on('languageChanged', onChange);
  return () => i18n.off('languageChanged', onChange);
}

const currentLanguage = () => i18n.language;

export type Translate = (key: string, options?: Record<string, unknown>) => string;

/** A translate function that stays the same object while the language does. */
export function useTranslator(): Translate {
  const language = useSyncExternalStore(subscribe, currentLanguage);
  // The language is the cache key: a new one must yield a new function so memoised views re-render.
  return useCallback<Translate>((key, options) => String(i18n.t(key, options ?? {})), [language]);
}
