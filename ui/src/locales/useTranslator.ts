import { useCallback } from 'react';
import { i18n } from './i18n';
import { useLanguage } from './useLanguage';

export type Translate = (key: string | readonly string[], options?: Record<string, unknown>) => string;

/** A translate function that stays the same object while the language does. */
export function useTranslator(): Translate {
  const language = useLanguage();
  // The language is the cache key: a new one must yield a new function so memoised views re-render.
  return useCallback<Translate>((key, options) => String(i18n.t(key as string | string[], options ?? {})), [language]);
}
