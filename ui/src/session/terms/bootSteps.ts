import { repairStoredEulaVersion } from './eulaVersion';
import { grandfatherOnboarding, storedPreviousVersion } from './onboarding';

/**
 * Main window only, before the settings migrations record the running version: the stored
 * acceptance is brought to the format its hook reads, and installs older than the setup wizard
 * are marked as set up.
 */
export const termsBootSteps = [
  {
    name: 'repair stored acceptance',
    run: () => {
      if (repairStoredEulaVersion(window.localStorage).length > 0) console.warn('[licence] repaired stored acceptance format');
    },
  },
  {
    name: 'onboarding grandfathering',
    run: () => {
      const storage = window.localStorage;
      const outcome = grandfatherOnboarding({ previousVersion: storedPreviousVersion(storage), storage, now: Date.now() });
      if (outcome === 'grandfathered') console.warn('[onboarding] existing install: first-login setup marked done');
    },
  },
];
