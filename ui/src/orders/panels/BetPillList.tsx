import { useEffect, useMemo, useRef, useState } from 'react';
import { createTicks, type Bet, type MarketState } from '../../market-data';
import { createLocationService } from '../../palette';
import { useCore } from '../../session';
import { useUserSettings } from '../../storage';
import { useTranslator } from '../../locales';
import type { OrderBet } from '../actions/createBetActions';
import { useAgeClock } from './ageClock';
import { betAge, groupPills, type PillGroup } from './pillGroups';
import { pillStyle } from './pillStyles';
import { useScrollToLadder } from './ScrollToLadder';

const ticks = createTicks();
const DRAWER_OPEN_MS = 140;
const DRAWER_CLOSE_MS = 220;
const MAX_BAR_SEGMENTS = 3;

export interface BetPillListProps {
  readonly bets: readonly Bet[];
  readonly matched?: boolean;
  readonly marketId: string;
  readonly marketData?: MarketState | null;
  readonly theme?: { readonly mode?: 'dark' | 'bright'; readonly backHex?: string; readonly layHex?: string } | null;
  readonly showRunnerName?: boolean;
  readonly dense?: boolean;
  readonly scroll?: boolean;
  readonly reserveCancelSlot?: boolean;
  readonly wrapRow?: boolean;
  readonly className?: string;
  /** Cancels the given bets; unmatched pills only. */
  readonly onCancel?: (bets: readonly OrderBet[]) => void;
}

const runnerNameOf = (market: MarketState | null | undefined, selectionId: unknown) =>
  String(market?.runners?.find((runner) => String(runner.selectionId) === String(selectionId))?.runnerName ?? '');

const asOrderBets = (bets: readonly Bet[]): OrderBet[] =>
  bets.map((bet) => ({ betId: String(bet.betId), selectionId: bet.selectionId, side: bet.side }));

/** The user's bets as pills: unmatched ones grouped by runner, side and price, each with its age. */
export function BetPillList(props: BetPillListProps) {
  const { bets, matched = false, marketData, theme, showRunnerName = false, dense, scroll = true, wrapRow, className, onCancel } = props;
  const groups = useMemo(() => groupPills(bets, matched), [bets, matched]);
  const classes = ['flex gap-1', wrapRow ? 'flex-wrap' : 'flex-col', scroll ? 'overflow-auto' : '', className ?? ''].filter(Boolean).join(' ');
  return (
    <div className={classes}>
      {groups.map((group) => (
        <BetPill
          key={group.key}
          group={group}
          matched={matched}
          dense={dense === true}
          runnerName={showRunnerName ? runnerNameOf(marketData, group.bets[0]?.selectionId) : ''}
          mode={theme?.mode ?? 'dark'}
          themeHex={group.side === 'back' ? theme?.backHex : group.side === 'lay' ? theme?.layHex : null}
          reserveCancelSlot={props.reserveCancelSlot === true}
          onCancel={onCancel}
        />
      ))}
    </div>
  );
}

interface BetPillProps {
  readonly group: PillGroup;
  readonly matched: boolean;
  readonly dense: boolean;
  readonly runnerName: string;
  readonly mode: 'dark' | 'bright';
  readonly themeHex?: string | null;
  readonly reserveCancelSlot: boolean;
  readonly onCancel?: (bets: readonly OrderBet[]) => void;
}

function BetPill({ group, matched, dense, runnerName, mode, themeHex, reserveCancelSlot, onCancel }: BetPillProps) {
  const t = useTranslator();
  const { settings } = useUserSettings();
  const { currencyCode } = useCore();
  const money = useMemo(() => createLocationService({ currencyCode }), [currencyCode]);
  const { setScrollToOdd } = useScrollToLadder();
  const now = useAgeClock();
  const [drawer, setDrawer] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => void (timer.current && clearTimeout(timer.current)), []);
  const style = pillStyle(group.side, matched, mode, themeHex);
  const oddsType = String(settings.global?.oddsDisplayType ?? 'decimal');
  const priceText = String(ticks.displayOddsWithType(group.price, oddsType) ?? group.price);
  const first = group.bets[0] as Bet;
  const grouped = !matched && group.bets.length > 1;
  const bsp = matched && String(first.orderType ?? '').toUpperCase().includes('ON_CLOSE');
  const later = (run: () => void, ms: number) => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(run, ms);
  };
  const cancelLabel = grouped ? t('shared.cancelOrders', { count: group.bets.length }) : t('shared.cancel');
  return (
    <div
      className="relative"
      onPointerEnter={grouped ? () => later(() => setDrawer(true), DRAWER_OPEN_MS) : undefined}
      onPointerLeave={grouped ? () => later(() => setDrawer(false), DRAWER_CLOSE_MS) : undefined}
      onFocus={grouped ? () => setDrawer(true) : undefined}
    >
      <div
        data-testid={matched ? 'matched-bet-row' : 'unmatched-bet-row'}
        data-side={group.side}
        className={`flex items-center gap-1.5 rounded-[var(--qx-r-sm,4px)] pr-1 text-xs ${dense ? 'h-5' : 'h-6'}`}
        style={{ background: style.background, color: style.amountText }}
      >
        <button
          type="button"
          {...(matched ? { 'data-testid': `matched-bet-center-${String(first.betId ?? '')}` } : {})}
          className="flex min-w-0 flex-1 items-center gap-1.5 self-stretch text-left"
          onClick={() => setScrollToOdd({ selectionId: first.selectionId ?? '', odd: group.price })}
        >
          <span className="flex h-full w-1 flex-col gap-px">
            {group.bets.slice(0, MAX_BAR_SEGMENTS).map((bet, index) => (
              <span key={String(bet.betId ?? index)} className="flex-1 rounded-sm" style={{ background: style.bar }} />
            ))}
          </span>
          {runnerName ? <span className="truncate" style={{ color: style.secondaryText }}>{runnerName}</span> : null}
          {bsp ? <span className="qx-chip qx-chip--quiet">{Number(first.sizeMatched) > 0 ? 'Matched' : 'Pending'}</span> : null}
          {bsp ? <span className="qx-chip qx-chip--quiet">BSP</span> : null}
          <span className="font-semibold tabular-nums">{money.formatBetStake(group.amount)}</span>
          <span className="rounded border px-1 tabular-nums" style={{ borderColor: style.priceBorder, color: style.priceText }}>{priceText}</span>
          <span data-testid="bet-age" className="ml-auto tabular-nums" style={{ color: style.secondaryText }}>{betAge(first, now)}</span>
        </button>
        {!matched && onCancel ? (
          <button
            type="button"
            data-testid={grouped ? `cancel-unmatched-bet-group-${group.key}` : `cancel-unmatched-bet-${String(first.betId ?? '')}`}
            className="qx-btn qx-btn--xs qx-btn--ghost"
            title={cancelLabel}
            aria-label={cancelLabel}
            onClick={() => onCancel(asOrderBets(group.bets))}
          >
            ×
          </button>
        ) : reserveCancelSlot ? <span className="w-4" /> : null}
      </div>
      {grouped && drawer ? (
        <div data-testid="bet-pill-drawer" className="qx-panel mt-0.5 flex flex-col gap-0.5 p-1">
          {group.bets.map((bet) => (
            <div key={String(bet.betId)} data-testid="bet-pill-drawer-row" className="flex items-center gap-1 text-xs">
              <span className="tabular-nums">{money.formatBetStake(Number(bet.sizeRemaining) || 0)}</span>
              <button
                type="button"
                data-testid={`cancel-unmatched-bet-${String(bet.betId ?? '')}`}
                className="qx-btn qx-btn--xs qx-btn--ghost ml-auto"
                title={t('shared.cancel')}
                onClick={() => onCancel?.(asOrderBets([bet]))}
              >
                ×
              </button>
            </div>
          ))}
        </div>
      ) : null}
    </div>
  );
}
