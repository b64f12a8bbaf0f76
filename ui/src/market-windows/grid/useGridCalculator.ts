import { useEffect, useMemo, useState } from 'react';
import type { RunnerState } from '../../market-data';
import { computeStakes, type DutchLeg, type MultiRunnerMode, type StakeOutcome } from './dutching';
import { referencePrice } from './gridRunner';
import { convertEntry, decimalOf, emptyEntry, isSeedable, orderPriceOf, seedEntry, type OddsDisplayType, type OddsEntry } from './oddsEntry';

export interface CalculatorSettings {
  readonly oddsType: OddsDisplayType;
  readonly betCommission: number;
  readonly includeExchangeCommission: boolean;
  readonly betStakePlan: string;
}

export interface GridCalculator {
  readonly mode: MultiRunnerMode | null;
  readonly active: Readonly<Record<string, boolean>>;
  readonly entries: Readonly<Record<string, OddsEntry>>;
  readonly totalStake: number | string;
  readonly outcome: StakeOutcome;
  readonly legs: readonly DutchLeg[];
  setTotalStake(value: number | string): void;
  toggleDutching(): void;
  toggleBookmaking(): void;
  toggleRunner(runner: RunnerState, on: boolean): void;
  toggleAll(on: boolean): void;
  setEntryText(selectionId: string, text: string): void;
  reseed(): void;
  reset(): void;
}

const byId = (runner: RunnerState) => String(runner.selectionId);

/** The grid's multi-runner state: mode, chosen runners, their odds entries and computed stakes. */
export function useGridCalculator(runners: readonly RunnerState[], stake: number | string | undefined, settings: CalculatorSettings): GridCalculator {
  const [mode, setMode] = useState<MultiRunnerMode | null>(null);
  const [active, setActive] = useState<Record<string, boolean>>({});
  const [entries, setEntries] = useState<Record<string, OddsEntry>>({});
  const [totalStake, setTotalStake] = useState<number | string>(stake ?? 0);
  const { oddsType } = settings;

  useEffect(() => setTotalStake(stake ?? 0), [stake]);
  useEffect(() => {
    setEntries((current) => {
      let changed = false;
      const next: Record<string, OddsEntry> = {};
      for (const [id, entry] of Object.entries(current)) {
        next[id] = convertEntry(entry, oddsType);
        changed ||= next[id] !== entry;
      }
      return changed ? next : current;
    });
  }, [oddsType]);

  const seeded = (runner: RunnerState, multi: MultiRunnerMode) => {
    const price = referencePrice(runner, multi);
    return isSeedable(price) ? seedEntry(price, oddsType) : emptyEntry(oddsType);
  };

  const legs = useMemo<DutchLeg[]>(
    () =>
      Object.entries(entries)
        .filter(([id, entry]) => active[id] && entry.price !== '')
        .map(([selectionId, entry]) => ({ selectionId, price: decimalOf(entry), orderPrice: orderPriceOf(entry) })),
    [entries, active],
  );
  const commission = settings.includeExchangeCommission ? settings.betCommission : 0;
  const legsKey = JSON.stringify(legs);
  const outcome = useMemo<StakeOutcome>(
    () => (mode ? computeStakes({ legs, mode, total: totalStake, betStakePlan: settings.betStakePlan, commission }) : { ok: true, stakes: {}, totalStake: 0 }),
    [legsKey, mode, totalStake, settings.betStakePlan, commission],
  );

  const reset = () => {
    setActive({});
    setEntries({});
  };

  return {
    mode, active, entries, totalStake, outcome, legs, setTotalStake, reset,
    toggleDutching: () => setMode((m) => (m === 'dutching' ? null : 'dutching')),
    toggleBookmaking: () => setMode((m) => (m === 'bookmaking' ? null : 'bookmaking')),
    toggleRunner(runner, on) {
      const id = byId(runner);
      setActive((current) => ({ ...current, [id]: on }));
      setEntries((current) => ({ ...current, [id]: on && mode ? seeded(runner, mode) : emptyEntry(oddsType) }));
    },
    toggleAll(on) {
      setActive(Object.fromEntries(runners.map((runner) => [byId(runner), on])));
      setEntries(Object.fromEntries(runners.map((runner) => [byId(runner), on && mode ? seeded(runner, mode) : emptyEntry(oddsType)])));
    },
    setEntryText(selectionId, text) {
      setEntries((current) => ({ ...current, [selectionId]: { ...(current[selectionId] ?? emptyEntry(oddsType)), price: text } }));
    },
    reseed() {
      if (!mode) return;
      setEntries((current) => {
        const next = { ...current };
        for (const runner of runners) {
          const price = referencePrice(runner, mode);
          if (active[byId(runner)] && isSeedable(price)) next[byId(runner)] = seedEntry(price, oddsType);
        }
        return next;
      });
    },
  };
}
