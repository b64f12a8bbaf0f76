import { createContext, useContext, useMemo, useState, type ReactNode } from 'react';

export interface ScrollToOdd {
  readonly selectionId: string | number;
  readonly odd: number;
}

export interface ScrollToLadderValue {
  readonly scrollToOdd: ScrollToOdd | null;
  readonly setScrollToOdd: (value: ScrollToOdd | null) => void;
  readonly recenterTick: number;
  readonly bumpRecenterTick: () => void;
}

const ScrollToLadderContext = createContext<ScrollToLadderValue | null>(null);

/** The window's requests to centre its ladders: on one price of one runner, or all at once. */
export function ScrollToLadderProvider({ children }: { children: ReactNode }) {
  const [scrollToOdd, setScrollToOdd] = useState<ScrollToOdd | null>(null);
  const [recenterTick, setRecenterTick] = useState(0);
  const value = useMemo(
    () => ({ scrollToOdd, setScrollToOdd, recenterTick, bumpRecenterTick: () => setRecenterTick((tick) => tick + 1) }),
    [scrollToOdd, recenterTick],
  );
  return <ScrollToLadderContext.Provider value={value}>{children}</ScrollToLadderContext.Provider>;
}

export function useScrollToLadder(): ScrollToLadderValue {
  const value = useContext(ScrollToLadderContext);
  if (!value) throw new Error('useScrollToLadder must be used within a ScrollToLadderProvider');
  return value;
}

/** The ladders read it when a provider is there and go without otherwise. */
export const useScrollToLadderOptional = () => useContext(ScrollToLadderContext);
