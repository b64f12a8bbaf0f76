import { useLayoutEffect, useMemo, useRef } from 'react';
import { createTicks, useMarket, type Bet, type RunnerState } from '../../market-data';
import { useTranslator } from '../../locales';
import { useUserSettings } from '../../storage';
import { CancelButton, MatchedBetRow, SectionPanel, UnmatchedBetRow } from './BetRows';
import {
  helperColumns, helperPrice, newestFirst, plainRunnerName, probabilityTone, sortHelperRunners, statusTag, type HelperColumn,
} from './helperModel';
import { useCancelUnmatched } from './useCancelUnmatched';

export const HELPER_PANEL_WIDTH = 220;
const SLIDE = 'transform 1000ms cubic-bezier(0.4, 0, 0.2, 1)';
const ticks = createTicks();

const HEADINGS: Record<HelperColumn, string> = { back: 'Back', center: 'LTP', lay: 'Lay' };
const TONE_COLOUR = { negative: 'var(--qx-neg)', warning: 'var(--qx-warn)', positive: 'var(--qx-pos)' } as const;

export interface MarketHelperPanelProps {
  readonly onToggleRunner?: (selectionId: string, show: boolean) => void;
  /** Asks the runner's ladder to scroll to a price. */
  readonly onScrollTo?: (request: { selectionId: string; odd: number }) => void;
}

/** Rows that moved slide from their old place to the new one. */
function useReorderSlide(order: string) {
  const rows = useRef(new Map<string, HTMLElement>());
  const tops = useRef(new Map<string, number>());
  useLayoutEffect(() => {
    const frames: number[] = [];
    for (const [id, row] of rows.current) {
      const top = row.offsetTop;
      const before = tops.current.get(id);
      tops.current.set(id, top);
      if (before === undefined || before === top) continue;
      row.style.transition = 'none';
      row.style.transform = `translateY(${before - top}px)`;
      row.style.position = 'relative';
      row.style.zIndex = before < top ? '20' : '10';
      const clear = () => {
        row.style.transition = '';
        row.style.transform = '';
        row.style.zIndex = '';
        row.style.position = '';
        row.removeEventListener('transitionend', clear);
      };
      row.addEventListener('transitionend', clear);
      frames.push(requestAnimationFrame(() => frames.push(requestAnimationFrame(() => {
        row.style.transition = SLIDE;
        row.style.transform = 'translateY(0)';
      }))));
    }
    return () => frames.forEach(cancelAnimationFrame);
  }, [order]);
  return (id: string) => (element: HTMLElement | null) => {
    if (element) rows.current.set(id, element);
    else rows.current.delete(id);
  };
}

/** Every runner in one price grid, the market's bets and quick cancels, left of the ladders. */
export function MarketHelperPanel({ onToggleRunner, onScrollTo }: MarketHelperPanelProps) {
  const t = useTranslator();
  const { settings } = useUserSettings();
  const { marketId, currentMarket, displayedRunnerIds, unMatchedBets, matchedBets, marketWithRunnersAsObjs } = useMarket();
  const inverted = settings.marketGlobal?.invertedColorsInLadder === true;
  const oddsType = settings.global?.oddsDisplayType;
  const columns = helperColumns((settings as { ladderColumns?: { active?: unknown } }).ladderColumns?.active);
  const runners = useMemo(
    () => sortHelperRunners((currentMarket?.runners ?? []) as readonly RunnerState[], displayedRunnerIds),
    [currentMarket?.runners, displayedRunnerIds],
  );
  const order = runners.map((runner) => runner.selectionId).join(',');
  const slideRef = useReorderSlide(order);
  const cancel = useCancelUnmatched(marketId, unMatchedBets);
  const nameOf = (bet: Bet) => String(marketWithRunnersAsObjs[String(bet.selectionId)]?.runnerName ?? bet.runnerName ?? '');
  const back = inverted ? 'var(--qx-lay, #ef4444)' : 'var(--qx-back, #3b82f6)';
  const lay = inverted ? 'var(--qx-back, #3b82f6)' : 'var(--qx-lay, #ef4444)';
  const headColour = { back: inverted ? 'var(--qx-lay, #fca5a5)' : 'var(--qx-back, #93c5fd)', lay: inverted ? 'var(--qx-back, #93c5fd)' : 'var(--qx-lay, #fca5a5)' };

  return (
    <aside data-testid="single-market-helper" className="flex h-full shrink-0 flex-col gap-1 overflow-hidden" style={{ width: HELPER_PANEL_WIDTH }}>
      <SectionPanel title={t('shared.grid')} className="max-h-[34%]">
        <div className="grid grid-cols-[1fr_44px_44px_44px] text-[11px]">
          <span />
          {columns.map((column) => (
            <span
              key={column}
              data-testid={`single-market-helper-header-${column}`}
              className="py-0.5 text-center text-[10px] font-semibold"
              style={{ color: column === 'center' ? 'var(--qx-t2)' : headColour[column] }}
            >
              {HEADINGS[column]}
            </span>
          ))}
        </div>
        {runners.map((runner) => {
          const id = runner.selectionId;
          const displayed = displayedRunnerIds.includes(id);
          const onlyOne = displayed && displayedRunnerIds.length <= 1;
          const status = runner.status as string | undefined;
          const cloth = (runner.metadata as { CLOTH_NUMBER?: unknown } | undefined)?.CLOTH_NUMBER;
          const tag = statusTag(status);
          return (
            <div
              key={id}
              ref={slideRef(id)}
              data-testid={`single-market-helper-runner-${id}`}
              className="grid grid-cols-[1fr_44px_44px_44px] items-center border-t border-[var(--qx-line)] text-[11px]"
              style={{ opacity: status && String(status).toUpperCase() !== 'ACTIVE' ? 0.5 : 1 }}
            >
              <span className="flex min-w-0 items-center gap-1 px-1">
                {cloth ? <span className="text-[10px] text-[var(--qx-t3)]">{String(cloth)}</span> : null}
                <span className="truncate">{plainRunnerName(runner.runnerName, cloth)}</span>
                {tag ? <span className="rounded bg-[var(--qx-s3)] px-0.5 text-[9px]">{tag}</span> : null}
                {onToggleRunner && !onlyOne ? (
                  <button
                    type="button"
                    data-testid={`single-market-helper-toggle-${id}`}
                    title={displayed ? t('runner.removeRunner') : t('runner.addRunner')}
                    className="ml-auto rounded px-1 text-[11px] text-[var(--qx-t2)] hover:bg-[var(--qx-s3)]"
                    onClick={() => onToggleRunner(id, !displayed)}
                  >
                    {displayed ? '−' : '+'}
                  </button>
                ) : null}
              </span>
              {columns.map((column) => {
                const price = helperPrice(runner, column);
                const tint = column === 'back' ? back : column === 'lay' ? lay : null;
                return (
                  <button
                    type="button"
                    key={column}
                    data-testid={`single-market-helper-cell-${id}-${column}`}
                    className="h-full py-0.5 text-center tabular-nums"
                    style={{
                      background: tint ? `color-mix(in srgb, ${tint} 50%, transparent)` : undefined,
                      color: column === 'center' && price !== null ? TONE_COLOUR[probabilityTone(price)] : undefined,
                    }}
                    onClick={() => price !== null && onScrollTo?.({ selectionId: id, odd: price })}
                  >
                    <span data-testid={`single-market-helper-cell-value-${id}-${column}`}>
                      {price === null ? '-' : String(ticks.displayOddsWithType(price, oddsType) ?? price)}
                    </span>
                  </button>
                );
              })}
            </div>
          );
        })}
      </SectionPanel>
      <SectionPanel
        title={t('shared.unMatchedBets')}
        className="flex-1"
        actions={
          <span className="flex gap-0.5">
            <CancelButton testId="single-market-helper-cancel-back" text="B" tooltip={t('shared.cancelB')} color={back} onClick={() => cancel('back')} />
            <CancelButton testId="single-market-helper-cancel-lay" text="L" tooltip={t('shared.cancelL')} color={lay} onClick={() => cancel('lay')} />
            <CancelButton testId="single-market-helper-cancel-all" text="All" tooltip={t('shared.cancelAll')} onClick={() => cancel('all')} />
          </span>
        }
      >
        {newestFirst(unMatchedBets, 'placedDate').map((bet) => (
          <UnmatchedBetRow
            key={String(bet.betId)}
            bet={bet}
            runnerName={nameOf(bet)}
            options={{ showDeleteInline: true }}
            onCancel={(one) => cancel('all', [one])}
            onScroll={(one) => typeof one.price === 'number' && onScrollTo?.({ selectionId: String(one.selectionId), odd: one.price })}
          />
        ))}
      </SectionPanel>
      <SectionPanel title={t('shared.matchedBets')} className="flex-1">
        {matchedBets.length === 0 ? (
          <p className="p-1.5 text-[11px] text-[var(--qx-t3)]">{t('shared.noBets')}</p>
        ) : (
          newestFirst(matchedBets, '_placedDate').map((bet, i) => <MatchedBetRow key={`${String(bet.betId)}-${i}`} bet={bet} runnerName={nameOf(bet)} />)
        )}
      </SectionPanel>
    </aside>
  );
}
