import { useCallback, useMemo } from 'react';
import { useStorage } from '../../storage';
import { defaultOnboarding, normaliseOnboarding, ONBOARDING_KEY, type OnboardingState } from './onboarding';

/** The first-run state and the two steps that move it on. */
export function useOnboarding(now: () => number = Date.now) {
  const [stored, setStored] = useStorage<unknown>(ONBOARDING_KEY, defaultOnboarding);
  const onboarding = useMemo(() => normaliseOnboarding(stored), [stored]);
  const merge = useCallback(
    (changes: Partial<OnboardingState>) => setStored((previous: unknown) => ({ ...normaliseOnboarding(previous), ...changes })),
    [setStored],
  );
  const completeSetup = useCallback(() => merge({ setupCompletedAt: now(), tourPending: true }), [merge, now]);
  const completeTour = useCallback(() => merge({ tourPending: false, tourCompletedAt: now() }), [merge, now]);
  return { onboarding, completeSetup, completeTour };
}
