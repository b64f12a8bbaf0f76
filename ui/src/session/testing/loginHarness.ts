import { vi } from 'vitest';
import { defaultCoreState, readCoreState, type CoreState } from '../coreState';
import type { LoginFlowDeps } from '../loginFlow';
import type { LoginSteps } from '../loginSteps';

/** A session core in memory, with login steps that answer as a test says. */
export function loginHarness(start: Partial<CoreState> = {}, steps: Partial<LoginSteps> = {}) {
  let core: CoreState = { ...defaultCoreState, ...start };
  const notices = {
    blockingAlert: vi.fn(), geoLocation: vi.fn(), brazilMigration: vi.fn(), passwordChange: vi.fn(), italyClosed: vi.fn(),
  };
  const allSteps: LoginSteps = {
    formLogin: vi.fn(async () => ({ token: 'tok-1', lastLoginDate: '2024-03-05T17:04:09.000Z' })),
    runInteractiveLogin: vi.fn(async () => ({ outcome: 'success', token: 'tok-2', lastLoginDate: null, errorCode: null })),
    getVendorClientId: vi.fn(async () => ({ vendorClientId: 'vc-1' })),
    getAccountFunds: vi.fn(async () => ({ availableToBetBalance: 10 })),
    getAccountDetails: vi.fn(async () => ({ currencyCode: 'EUR', firstName: 'A' })),
    notices,
    ...steps,
  };
  const toasts: [string, unknown][] = [];
  let shown: string[] = [];
  const logs: string[] = [];
  const warnings: string[] = [];
  let blocked = true;
  const deps: LoginFlowDeps = {
    steps: allSteps,
    read: () => core,
    update: (partial) => (core = readCoreState({ ...core, ...partial })),
    resetCore: ({ keepUsername }) => (core = { ...defaultCoreState, exchange: core.exchange, loginUsername: keepUsername ? core.loginUsername : null }),
    setBlockUpdates: (value) => (blocked = value),
    toastError: (text, options) => {
      toasts.push([text, options]);
      shown.push(text);
    },
    clearLoginErrors: () => (shown = []),
    transportText: () => 'Network error — check your connection.',
    log: (event, detail) => logs.push(`${event} ${detail}`),
    warn: (text) => warnings.push(text),
  };
  return { deps, steps: allSteps, notices, toasts, shown: () => shown, logs, warnings, core: () => core, blocked: () => blocked };
}
