export const ONBOARDING_KEY = 'onboarding';
/** Installs last migrated below this version predate the setup wizard. */
export const ONBOARDING_GRANDFATHER_VERSION = '0.4.46';
const PREVIOUS_VERSION_KEY = 'lastMigratedAppVersion';

export interface OnboardingState {
  readonly setupCompletedAt: number | null;
  readonly tourPending: boolean;
  readonly tourCompletedAt: number | null;
}

export const defaultOnboarding: OnboardingState = Object.freeze({ setupCompletedAt: null, tourPending: false, tourCompletedAt: null });

export const SETUP_WIZARD_STEPS = Object.freeze(['theme', 'trading', 'columns', 'colours', 'stakes'] as const);
export const SETUP_WIZARD_STEP_COUNT = SETUP_WIZARD_STEPS.length;

export interface TourStep {
  readonly id: string;
  readonly anchor: string;
  readonly side: 'bottom' | 'top';
}

export const tourSteps: readonly TourStep[] = Object.freeze([
  { id: 'settings', anchor: 'settings-icon', side: 'bottom' },
  { id: 'account', anchor: 'account-information', side: 'bottom' },
  { id: 'ladder', anchor: 'onboarding-market-anchor', side: 'bottom' },
]);

const timeOrNull = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);

/** The stored value as a state; anything unreadable reads as the default. */
export function normaliseOnboarding(stored: unknown): OnboardingState {
  if (stored === null || typeof stored !== 'object' || Array.isArray(stored)) return defaultOnboarding;
  const value = stored as Record<string, unknown>;
  return {
    setupCompletedAt: timeOrNull(value.setupCompletedAt),
    tourPending: value.tourPending === true,
    tourCompletedAt: timeOrNull(value.tourCompletedAt),
  };
}

export const shouldShowTour = ({ storedPending, dismissed, forced }: { storedPending: boolean; dismissed: boolean; forced: boolean }) =>
  !dismissed && (storedPending || forced);

export const shouldShowSetupWizard = ({ storedCompletedAt, forced }: { storedCompletedAt: number | null; forced: boolean }) =>
  forced || storedCompletedAt === null;

/** The numbers of a version text ("v0.4.46-beta" gives [0, 4, 46]); null without any. */
function versionParts(text: string): number[] | null {
  const match = /^v?(\d+(?:\.\d+)*)/.exec(text.trim());
  return match ? match[1]!.split('.').map(Number) : null;
}

/** Whether `version` is older than `floor`; a text without a version is never older. */
export function isOlderVersion(version: string, floor: string): boolean {
  const a = versionParts(version);
  const b = versionParts(floor);
  if (!a || !b) return false;
  for (let i = 0; i < Math.max(a.length, b.length); i += 1) {
    const x = a[i] ?? 0;
    const y = b[i] ?? 0;
    if (x !== y) return x < y;
  }
  return false;
}

export type GrandfatherOutcome = 'kept' | 'fresh' | 'grandfathered' | 'failed';

/** Marks installs that predate the setup wizard as set up, so they never see it. */
export function grandfatherOnboarding({
  previousVersion, storage, now,
}: { previousVersion: string | null; storage: Storage | null; now: number }): GrandfatherOutcome {
  if (!storage) return 'failed';
  try {
    if (storage.getItem(ONBOARDING_KEY) !== null) return 'kept';
    if (!previousVersion || !isOlderVersion(previousVersion, ONBOARDING_GRANDFATHER_VERSION)) return 'fresh';
    const state: OnboardingState = { setupCompletedAt: now, tourPending: false, tourCompletedAt: null };
    storage.setItem(ONBOARDING_KEY, JSON.stringify(state));
    return 'grandfathered';
  } catch {
    return 'failed';
  }
}

/** The version the settings migrations last ran for, read before they record the running one. */
export function storedPreviousVersion(storage: Storage): string | null {
  const raw = storage.getItem(PREVIOUS_VERSION_KEY);
  if (raw === null) return null;
  try {
    const parsed: unknown = JSON.parse(raw);
    return typeof parsed === 'string' ? parsed : raw;
  } catch {
    return raw;
  }
}
