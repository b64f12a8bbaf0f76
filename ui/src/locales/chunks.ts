import type { LanguageModule } from './types';

/** Each language's groups are one module of their own, fetched the first time the language is wanted. */
export const LANGUAGE_CHUNKS: Readonly<Record<string, () => Promise<LanguageModule>>> = {
  pt: () => import('./pt/index'),
  it: () => import('./it/index'),
  es: () => import('./es/index'),
};
