import { createContext, useContext } from 'react';
import type { StakeChoice } from './CustomStakeInput';

export interface RunnerBetStakes {
  readonly runnerSelectedBetStake: StakeChoice | null;
  readonly netActivated: boolean;
  readonly tradeNet: number;
}

export const RunnerBetStakesContext = createContext<RunnerBetStakes | null>(null);

export function useRunnerBetStakes(): RunnerBetStakes {
  const value = useContext(RunnerBetStakesContext);
  if (!value) throw new Error('BetStakesContext must be used within the BetStakesProvider');
  return value;
}
