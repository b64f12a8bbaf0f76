import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { useStorage, type StakePreset } from '../../storage';
import { addStake, readStakePresets, removeStake, setStakeValue } from './stakePresets';

export const BET_STAKES_KEY = 'betStakes';

export interface BetStakesValue {
  readonly betStakeValues: readonly StakePreset[];
  readonly updateStakeValue: (id: number, value: unknown) => void;
  readonly addStake: () => void;
  readonly removeStake: (id: number) => void;
  readonly setBetStakeValues: (values: readonly StakePreset[]) => void;
}

const BetStakesContext = createContext<BetStakesValue | null>(null);

/** The stake presets, mirrored to every window. */
export function BetStakesProvider({ children }: { children: ReactNode }) {
  const [stored, setStored] = useStorage<unknown>(BET_STAKES_KEY, null);
  const value = useMemo<BetStakesValue>(() => {
    const current = (previous: unknown) => readStakePresets(previous);
    return {
      betStakeValues: readStakePresets(stored),
      updateStakeValue: (id, next) => setStored((previous: unknown) => setStakeValue(current(previous), id, next)),
      addStake: () => setStored((previous: unknown) => addStake(current(previous))),
      removeStake: (id) => setStored((previous: unknown) => removeStake(current(previous), id)),
      setBetStakeValues: (values) => setStored(readStakePresets(values)),
    };
  }, [stored, setStored]);
  return <BetStakesContext.Provider value={value}>{children}</BetStakesContext.Provider>;
}

export function useBetStakes(): BetStakesValue {
  const value = useContext(BetStakesContext);
  if (!value) throw new Error('BetStakesContext must be used within the BetStakesProvider');
  return value;
}
