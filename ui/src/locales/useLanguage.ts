import { useSyncExternalStore } from 'react';
import { i18n } from './i18n';

function subscribe(onChange: () => void): () => void {
  i18n.on('languageChanged', onChange);
  return () => i18n.off('languageChanged', onChange);
}

const currentLanguage = () => i18n.language;

/** The interface language; the caller renders again whenever it changes. */
export function useLanguage(): string {
  return useSyncExternalStore(subscribe, currentLanguage);
}
