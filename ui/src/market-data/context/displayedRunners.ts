import { useMemo, useRef, useState } from 'react';
import type { RunnerState } from '../engine/types';

export type DisplayedRunnerIdsByMarket = Readonly<Record<string, readonly string[]>>;
export type DisplayedRunnerIdsUpdate = (current: DisplayedRunnerIdsByMarket) => DisplayedRunnerIdsByMarket;

const byNumber = (a: RunnerState, b: RunnerState) => Number(a.sortPriority ?? 0) - Number(b.sortPriority ?? 0);

/** The runners of a market that get a ladder: the list set for it, else its first `maxLadders` runners by number. */
export function displayedRunnerIdsOf(
  byMarket: DisplayedRunnerIdsByMarket,
  marketId: string | null,
  runners: readonly RunnerState[] | undefined,
  maxLadders: number,
): readonly string[] {
  const own = marketId ? byMarket[marketId] : undefined;
  if (own) return own;
  return [...(runners ?? [])].sort(byNumber).slice(0, maxLadders).map((runner) => String(runner.selectionId));
}

/** One market's list changed by `change`, starting from what it shows now. */
export function changeDisplayedRunnerIds(marketId: string, shown: readonly string[], change: (ids: readonly string[]) => readonly string[]): DisplayedRunnerIdsUpdate {
  return (current) => ({ ...current, [marketId]: change(current[marketId] ?? shown) });
}

const sameIds = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((id, i) => id === b[i]);

/**
 * The window's displayed runners per market and their setter. The current market's list keeps
 * its identity while its ids are the same, so price updates do not redraw what reads it.
 */
export function useDisplayedRunners(marketId: string | null, runners: readonly RunnerState[] | undefined, maxLadders: number) {
  const [byMarket, setByMarket] = useState<DisplayedRunnerIdsByMarket>({});
  const last = useRef<readonly string[]>([]);
  const displayedRunnerIds = useMemo(() => {
    const next = displayedRunnerIdsOf(byMarket, marketId, runners, maxLadders);
    if (!sameIds(last.current, next)) last.current = next;
    return last.current;
  }, [byMarket, marketId, runners, maxLadders]);
  return { displayedRunnerIds, displayedRunnerIdsByMarket: byMarket, setDisplayedRunnerIdsByMarket: setByMarket };
}
