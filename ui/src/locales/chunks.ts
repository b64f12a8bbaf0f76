import type { LanguageModule } from './types';

export const LANGUAGE_CHUNKS: Readonly<Record<string, () => Promise<LanguageModule>>> = {
  pt: () => import('./pt'),
  it: () => import('./it'),
  es: () => import('./es'),
};
