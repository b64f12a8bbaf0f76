import { useState } from 'react';
import { toast } from 'react-toastify';
import { useTranslator } from '../../locales';
import type { MarketState } from '../../market-data';
import type { BetActions, MarketDefinitions as OrderDefinitions } from '../../orders';
import { bookPercentage } from './dutching';
import type { GridCalculator } from './useGridCalculator';

export const INVALID_STAKE_TEXT = 'Invalid stake or price';

interface DutchingPanelProps {
  readonly calculator: GridCalculator;
  readonly market: MarketState;
  readonly betService: BetActions | null;
  readonly definitions: Readonly<Record<string, unknown>>;
  readonly settings: unknown;
}

const modeButton = (on: boolean) =>
  `rounded px-2 py-0.5 text-xs font-semibold ${on ? 'bg-[var(--qx-acc)] text-white' : 'bg-[var(--qx-s3)] text-[var(--qx-t2)]'}`;

/** The grid's toolbar: the two calculator modes, the total stake, the book and the place action. */
export function DutchingPanel({ calculator, market, betService, definitions, settings }: DutchingPanelProps) {
  const t = useTranslator();
  const [placing, setPlacing] = useState(false);
  const { mode, outcome, legs } = calculator;

  async function placeAll() {
    if (!outcome.ok || !betService || !mode) return;
    const stakes = Object.values(outcome.stakes).filter((leg) => Number(leg.stake) > 0);
    if (stakes.length === 0 || stakes.some((leg) => leg.price === '')) {
      toast.error(INVALID_STAKE_TEXT);
      return;
    }
    setPlacing(true);
    try {
      await Promise.allSettled(
        stakes.map((leg) =>
          betService.placeBet(
            { side: leg.whatIf.side, price: leg.price, size: leg.stake, selectionId: leg.selectionId, marketId: String(market.marketId) },
            { ...market, ...definitions } as OrderDefinitions,
            settings,
            { source: 'grid' },
          ),
        ),
      );
      calculator.reset();
    } finally {
      setPlacing(false);
    }
  }

  return (
    <div data-testid="dutching-panel" className="flex flex-wrap items-center gap-2 border-b border-[var(--qx-line)] px-2 py-1 text-xs">
      <button type="button" data-testid="dutching-toggle" className={modeButton(mode === 'dutching')} onClick={calculator.toggleDutching}>
        Dutching
      </button>
      <button type="button" data-testid="bookmaking-toggle" className={modeButton(mode === 'bookmaking')} onClick={calculator.toggleBookmaking}>
        Bookmaking
      </button>
      {mode ? (
        <>
          <label className="flex items-center gap-1">
            <span className="text-[var(--qx-t3)]">{t('shared.stake')}</span>
            <input
              data-testid="dutching-total"
              className="w-20 rounded border border-[var(--qx-line-ctl)] bg-[var(--qx-s1)] px-1 py-0.5 text-right"
              inputMode="decimal"
              value={String(calculator.totalStake)}
              onChange={(event) => calculator.setTotalStake(event.target.value)}
            />
          </label>
          <span data-testid="dutching-book" className="text-[var(--qx-t3)]">
            Book {legs.length > 0 && outcome.ok ? `${bookPercentage(legs.map((leg) => leg.price)).toFixed(2)}%` : '—'}
          </span>
          {outcome.ok ? (
            <span data-testid="dutching-sum" className="text-[var(--qx-t2)]">
              Σ {outcome.totalStake.toFixed(2)}
            </span>
          ) : (
            <span data-testid="dutching-error" role="alert" className="font-semibold text-[var(--qx-neg)]">
              {outcome.error}
            </span>
          )}
          <button
            type="button"
            data-testid="dutching-place"
            disabled={placing || !outcome.ok || legs.length === 0}
            className="ml-auto rounded bg-[var(--qx-acc)] px-3 py-0.5 font-semibold text-white disabled:opacity-40"
            onClick={() => void placeAll()}
          >
            Place {mode === 'dutching' ? 'dutch' : 'book'}
          </button>
          <button type="button" data-testid="dutching-reset" className="rounded bg-[var(--qx-s3)] px-2 py-0.5" onClick={calculator.reset}>
            Reset
          </button>
        </>
      ) : null}
    </div>
  );
}
