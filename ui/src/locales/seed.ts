import type { Resources } from './types';

/** Texts needed before any table is merged; they match the tables. */
export const seedResources: Readonly<Record<string, Resources>> = {
  en: { login: { loginButton: 'Enter' } },
};
