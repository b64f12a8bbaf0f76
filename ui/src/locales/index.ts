export {
  changeLanguageLazily, i18n, languageHierarchy, loadBootLanguage, loadLanguageChunk, loadLanguageWithFallbacks, NAMESPACE,
} from './i18n';
export { LANGUAGE_CHUNKS } from './chunks';
export { englishResources } from './en';
export { seedResources } from './seed';
export { LanguageSelect } from './LanguageSelect';
export { useLanguage } from './useLanguage';
export { useTranslator } from './useTranslator';
export type { Translate } from './useTranslator';
export type { LanguageModule, Resources } from './types';
