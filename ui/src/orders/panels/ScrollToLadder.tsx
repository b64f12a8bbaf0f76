import { createContext, useContext, useMemo, useState, type ReactNode } from 'react';

export interface ScrollTarget {
  readonly selectionId: string | number;
  readonly odd: number;
}

export interface ScrollToLadderValue {
  readonly scrollToOdd: ScrollTarget | null;
  setScrollToOdd(target: ScrollTarget | null): void;
  readonly recenterTick: number;
  bumpRecenterTick(): void;
}

const ScrollToLadderContext = createContext<ScrollToLadderValue | null>(null);

/** A bet clicked anywhere asks the window's ladder to scroll to its price. */
export function ScrollToLadderProvider({ children }: { children: ReactNode }) {
  const [scrollToOdd, setScrollToOdd] = useState<ScrollTarget | null>(null);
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
