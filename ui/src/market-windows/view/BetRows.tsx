import { useEffect, useState, type ReactNode } from 'react';
import { IoClose } from 'react-icons/io5';
import { createTicks, type Bet } from '../../market-data';
import { timeAgo } from '../../palette';
import { useUserSettings } from '../../storage';

const ticks = createTicks();

/** A titled block of a side panel. */
export function SectionPanel({ title, actions, children, className = '' }: { title: string; actions?: ReactNode; children: ReactNode; className?: string }) {
  return (
    <section className={`flex min-h-0 flex-col rounded-[var(--qx-r-ctl)] border border-[var(--qx-line)] bg-[var(--qx-s1)] ${className}`}>
      <header className="flex items-center gap-1 border-b border-[var(--qx-line)] px-1.5 py-0.5">
        <h3 className="flex-1 text-[10px] font-semibold uppercase tracking-wide text-[var(--qx-t2)]">{title}</h3>
        {actions}
      </header>
      <div className="min-h-0 flex-1 overflow-auto">{children}</div>
    </section>
  );
}

export function CancelButton({ text, tooltip, color, onClick, testId }: { text: string; tooltip: string; color?: string; onClick: () => void; testId?: string }) {
  return (
    <button
      type="button"
      data-testid={testId}
      title={tooltip}
      onClick={onClick}
      className="flex items-center gap-0.5 rounded px-1 text-[10px] font-semibold text-white hover:brightness-125"
      style={{ background: color ?? 'var(--qx-s3)' }}
    >
      <IoClose size={9} aria-hidden />
      {text}
    </button>
  );
}

/** The placement time as a relative time, refreshed every 5 s. */
export function RelativeTime({ date, withAgo = true }: { date: unknown; withAgo?: boolean }) {
  const [, setTick] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setTick((n) => n + 1), 5000);
    return () => clearInterval(timer);
  }, []);
  if (typeof date !== 'string' && typeof date !== 'number') return null;
  return <span className="tabular-nums">{timeAgo(date, !withAgo)}</span>;
}

const isBack = (bet: Bet) => String(bet.side ?? '').toUpperCase() === 'BACK';
const isLay = (bet: Bet) => String(bet.side ?? '').toUpperCase() === 'LAY';

function useOdds() {
  const { settings } = useUserSettings();
  const type = settings.global?.oddsDisplayType;
  return (price: unknown) => (typeof price === 'number' && price > 0 ? String(ticks.displayOddsWithType(price, type) ?? price) : '-');
}

const amount = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value.toFixed(2) : '0.00');

export function MatchedBetRow({ bet, runnerName }: { bet: Bet; runnerName: string }) {
  const odds = useOdds();
  const sp = String(bet.orderType ?? '').toUpperCase().includes('MARKET_ON_CLOSE') || String(bet.orderType ?? '').toUpperCase().includes('LIMIT_ON_CLOSE');
  const size = sp ? ((bet.sizeMatched ?? 0) > 0 ? bet.sizeMatched : bet.bspLiability) : bet.sizeMatched;
  const background = isBack(bet) ? 'var(--qx-back, #203B67)' : isLay(bet) ? 'var(--qx-lay, #8C1111)' : undefined;
  return (
    <div
      data-testid="matched-bet-row"
      data-side={String(bet.side ?? '').toLowerCase()}
      className={`grid grid-cols-[1fr_auto_auto] gap-1 px-1.5 py-0.5 text-[11px] text-white ${background ? '' : 'bg-yellow-500'}`}
      style={{ background }}
    >
      <span className="truncate">{runnerName}</span>
      <span className="tabular-nums">
        {sp ? <span className="mr-1 rounded bg-black/30 px-0.5 text-[9px]">{(bet.sizeMatched ?? 0) > 0 ? 'Matched' : 'Pending'} BSP</span> : null}
        {amount(size)}
      </span>
      <span className="tabular-nums">{odds(bet.avgPriceMatched)}</span>
    </div>
  );
}

export interface UnmatchedRowOptions {
  readonly hideRunnerName?: boolean;
  readonly showDeleteInline?: boolean;
  readonly hideSide?: boolean;
  readonly showDate?: boolean;
}

export function UnmatchedBetRow({
  bet, runnerName, options = {}, onCancel, onScroll,
}: { bet: Bet; runnerName: string; options?: UnmatchedRowOptions; onCancel?: (bet: Bet) => void; onScroll?: (bet: Bet) => void }) {
  const odds = useOdds();
  const background = isBack(bet) ? 'var(--qx-back, #2E6FBF)' : 'var(--qx-lay, #BF2E2E)';
  return (
    <div
      data-testid="unmatched-bet-row"
      data-bet-id={bet.betId}
      className="grid cursor-pointer grid-cols-[1fr_auto_auto_auto] items-center gap-1 px-1.5 py-0.5 text-[11px] text-white"
      style={{ background }}
      onClick={() => onScroll?.(bet)}
    >
      <span className="flex min-w-0 gap-1 truncate">
        {options.showDate ? <RelativeTime date={bet.placedDate} withAgo={false} /> : null}
        {options.hideRunnerName ? null : <span className="truncate">{runnerName}</span>}
        {options.hideSide ? null : <span>{isBack(bet) ? 'Back' : 'Lay'}</span>}
      </span>
      <span className="tabular-nums">{amount(bet.sizeRemaining)}</span>
      <span className="tabular-nums">{odds(bet.price)}</span>
      {options.showDeleteInline ? (
        <button
          type="button"
          data-testid={`cancel-unmatched-bet-${bet.betId}`}
          title="Cancel"
          className="rounded bg-black/30 p-0.5 hover:bg-black/50"
          onClick={(event) => {
            event.stopPropagation();
            onCancel?.(bet);
          }}
        >
          <IoClose size={10} aria-hidden />
        </button>
      ) : <span />}
    </div>
  );
}
