import type { Jurisdiction, StoredJurisdiction } from './jurisdiction';
import { findJurisdiction } from './jurisdictionTable';

/** The session record every window reads, kept under the storage key "core". */
export interface CoreState {
  readonly exchangeToken: string | null;
  readonly vendorClientId: string | null;
  readonly appKey: string | null;
  readonly exchange: StoredJurisdiction;
  readonly accountDetails: Readonly<Record<string, unknown>>;
  readonly currencyCode: string;
  readonly currencyExchangeRates: Readonly<Record<string, unknown>> | null;
  readonly loginUsername: string | null;
  readonly need2FA: boolean;
  readonly lastLoginDate: string | null;
}

export const CORE_STORAGE_KEY = 'core';

export const defaultCoreState: CoreState = Object.freeze({
  exchangeToken: null,
  vendorClientId: null,
  appKey: null,
  exchange: {},
  accountDetails: {},
  currencyCode: 'GBP',
  currencyExchangeRates: null,
  loginUsername: null,
  need2FA: false,
  lastLoginDate: null,
});

const isRecord = (value: unknown): value is Record<string, unknown> =>
  value !== null && typeof value === 'object' && !Array.isArray(value);
const textOrNull = (value: unknown): string | null => (typeof value === 'string' ? value : null);

/** The stored record over the defaults; a field of the wrong kind falls back to its default. */
export function readCoreState(stored: unknown): CoreState {
  if (!isRecord(stored)) return defaultCoreState;
  return {
    exchangeToken: textOrNull(stored.exchangeToken),
    vendorClientId: textOrNull(stored.vendorClientId),
    appKey: textOrNull(stored.appKey),
    exchange: isRecord(stored.exchange) ? (stored.exchange as StoredJurisdiction) : {},
    accountDetails: isRecord(stored.accountDetails) ? stored.accountDetails : {},
    currencyCode: typeof stored.currencyCode === 'string' ? stored.currencyCode : defaultCoreState.currencyCode,
    currencyExchangeRates: isRecord(stored.currencyExchangeRates) ? stored.currencyExchangeRates : null,
    loginUsername: textOrNull(stored.loginUsername),
    need2FA: stored.need2FA === true,
    lastLoginDate: textOrNull(stored.lastLoginDate),
  };
}

const filled = (value: string | null) => value !== null && value.trim() !== '';

export const isLoggedIn = (core: CoreState): boolean =>
  filled(core.exchangeToken) && filled(core.vendorClientId) && filled(core.appKey);

/** The table's row of the stored name, when it differs from the stored copy (compared as JSON text). */
export function refreshedJurisdiction(stored: StoredJurisdiction): Jurisdiction | null {
  const row = findJurisdiction(stored.name);
  return row && JSON.stringify(row) !== JSON.stringify(stored) ? row : null;
}

/** The row a login uses: the table's row of the stored name, else the stored copy. */
export const resolveJurisdiction = (stored: StoredJurisdiction): StoredJurisdiction => findJurisdiction(stored.name) ?? stored;

/** The logged-out record: defaults, with the jurisdiction, the currency and (when asked) the user name kept. */
export function loggedOutCore(core: CoreState, { keepUsername = false }: { keepUsername?: boolean } = {}): CoreState {
  return {
    ...defaultCoreState,
    exchange: resolveJurisdiction(core.exchange),
    currencyCode: core.currencyCode,
    currencyExchangeRates: core.currencyExchangeRates,
    loginUsername: keepUsername ? core.loginUsername : null,
  };
}
