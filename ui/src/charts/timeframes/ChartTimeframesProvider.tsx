import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { useStorage } from '../../storage';
import {
  addTimeframe, CHART_TIMEFRAMES_KEY, chartWindows, normaliseTimeframes, removeTimeframe, updateTimeframe, type ChartTimeframe,
  type ChartWindow,
} from './chartTimeframes';

export interface ChartTimeframesValue {
  readonly chartTimeframes: readonly ChartTimeframe[];
  readonly chartWindows: readonly ChartWindow[];
  updateTimeframe(id: number, minutes: number): void;
  addTimeframe(): void;
  removeTimeframe(id: number): void;
  setChartTimeframes(value: unknown): void;
}

export const ChartTimeframesContext = createContext<ChartTimeframesValue | null>(null);

/** The context value, or null outside the provider (the charts then use their own lists). */
export const useChartTimeframesOptional = () => useContext(ChartTimeframesContext);

/** The user's chart time frames, mirrored across windows through the local storage. */
export function ChartTimeframesProvider({ children }: { children: ReactNode }) {
  const [stored, setStored] = useStorage<unknown>(CHART_TIMEFRAMES_KEY, null);
  const value = useMemo<ChartTimeframesValue>(() => {
    const chartTimeframes = normaliseTimeframes(stored);
    return {
      chartTimeframes,
      chartWindows: chartWindows(chartTimeframes),
      updateTimeframe: (id, minutes) => setStored((current: unknown) => updateTimeframe(current, id, minutes)),
      addTimeframe: () => setStored((current: unknown) => addTimeframe(current)),
      removeTimeframe: (id) => setStored((current: unknown) => removeTimeframe(current, id)),
      setChartTimeframes: (next) => setStored(next),
    };
  }, [stored, setStored]);
  return <ChartTimeframesContext.Provider value={value}>{children}</ChartTimeframesContext.Provider>;
}
