import { lazy, Suspense, useCallback, useEffect, useMemo, useState, type MouseEvent, type ReactNode } from 'react';
import { createPnl, createTicks, useMarketSelector, useMarketStatic, type Bet, type RunnerControlName, type RunnerState } from '../../market-data';
import { useTranslator } from '../../locales';
import { useBetStakes, useMarketSettlement, type BetActions } from '../../orders';
import { useUserSettings } from '../../storage';
import { LadderTradingLayer } from '../interaction/LadderTradingLayer';
import type { Side, } from '../interaction/pointerRules';
import { stakeBasis, type StakePlan } from '../interaction/stakeRules';
import { NewLadder } from '../ladder';
import { AddRunnerDropdown } from '../menus/AddRunnerDropdown';
import { CompactSelectMenu } from '../menus/CompactSelectMenu';
import { RunnerName } from '../menus/RunnerName';
import { openMarketChartsWindow } from '../windowOpeners';
import { hasRunnerName } from '../menus/silks';
import { SettlementConfetti } from '../settlement/SettlementConfetti';
import { RunnerSettlementSummary } from '../settlement/RunnerSettlementSummary';
import type { StakeChoice } from './CustomStakeInput';
import { useHoverPnl, type HoverPnl, type HoverStore } from './hoverStore';
import { PnLs } from './PnLs';
import { RunnerStakeSelector } from './RunnerStakeSelector';
import { RunnerBetStakesContext } from './RunnerBetStakesContext';
import { CountBadge, SectionHeader } from './SectionHeader';
import { settledHeaderClass, settlementRing } from './settlementLook';
import { SectionResizeHandle } from './SectionResizeHandle';
import { StakePlanSelect } from './StakePlanSelect';
import { useThrottledValue } from './useThrottledValue';

export interface LadderRunnerProps {
  readonly selectionId: string;
  readonly marketId: string;
  readonly index: number;
  readonly whatIfStore: HoverStore<HoverPnl>;
  readonly betService: BetActions | null;
  readonly width: number;
  readonly displayedIds: readonly string[];
  readonly inMainWindow: boolean;
  readonly removeRunner?: (selectionId: string) => void;
  readonly onAddRunner: (runner: RunnerState) => void;
  readonly onReplaceRunner: (oldSelectionId: string, runner: RunnerState) => void;
  readonly pnlThrottleMs?: number;
  /** The header is the panel's drag handle within the strip. */
  readonly onHeaderMouseDown?: (event: MouseEvent) => void;
}

const pnlEngine = createPnl(createTicks());
const RunnerChart = lazy(() => import('../../charts/runner/RunnerChart'));
const NO_BETS: readonly Bet[] = [];
const byNewest = (key: string) => (a: Bet, b: Bet) =>
  String((b as Record<string, unknown>)[key] ?? '').localeCompare(String((a as Record<string, unknown>)[key] ?? ''));

function OrderRows({ bets }: { bets: readonly Bet[] }) {
  return (
    <ul className="flex flex-col gap-0.5 px-1">
      {bets.map((bet) => (
        <li key={String(bet.betId)} data-testid="ladder-runner-order" className="flex gap-1 tabular-nums">
          <span className={String(bet.side).toUpperCase() === 'BACK' ? 'text-sky-400' : 'text-rose-400'}>{String(bet.side).toUpperCase()}</span>
          <span>{String(bet.sizeRemaining ?? bet.sizeMatched ?? bet.size ?? '')}</span>
          <span>@ {String(bet.avgPriceMatched || bet.price || '')}</span>
        </li>
      ))}
    </ul>
  );
}

/** One runner's panel: header, stakes, P&L line, the ladder and its orders; the settlement card once settled. */
export function LadderRunner({
  selectionId, marketId, index, whatIfStore, betService, width, displayedIds, inMainWindow, removeRunner, onAddRunner, onReplaceRunner,
  pnlThrottleMs = 100, onHeaderMouseDown,
}: LadderRunnerProps) {
  const t = useTranslator();
  const { settings } = useUserSettings();
  const marketGlobal = settings.marketGlobal as Record<string, unknown>;
  const { resolveRunnerControls, updateRunnerControl } = useMarketStatic();
  const { betStakeValues } = useBetStakes();
  const runner = useMarketSelector((v) => v?.marketWithRunnersAsObjs[selectionId] ?? null);
  const runners = useMarketSelector((v) => v?.currentMarket?.runners ?? null);
  const currentMarket = useMarketSelector((v) => v?.currentMarket ?? null);
  const runnerPnL = useMarketSelector((v) => Number(v?.marketPnL?.[selectionId] ?? 0));
  const marketPnL = useMarketSelector((v) => v?.marketPnL ?? null);
  const tradeNet = useMarketSelector((v) => Number((v?.marketTradeWithShark?.[selectionId] as { net?: number } | undefined)?.net ?? 0));
  const { marketSettlement, getRunnerSettlement } = useMarketSettlement();

  const [netActivated, setNetActivated] = useState(false);
  const [betsOpen, setBetsOpen] = useState(marketGlobal.showBetPanelOnLadder !== false && marketGlobal.betPanelExpanded !== false);
  const [centre, setCentre] = useState<boolean | { auto?: boolean } | null>(null);
  const [confettiDismissed, setConfettiDismissed] = useState(false);
  useEffect(() => setConfettiDismissed(false), [marketId, selectionId]);
  const hidePresets = marketGlobal.hideDefaultStakesOnLadder === true;
  useEffect(() => setNetActivated(!hidePresets && tradeNet !== 0 && marketGlobal.netDefaultOn === true), [tradeNet, marketGlobal.netDefaultOn, hidePresets]);

  // The panel, its ladder and the market level agree through the runner's effective controls.
  const controls = resolveRunnerControls(selectionId, marketId);
  const setControl = (control: RunnerControlName, value: unknown) => updateRunnerControl({ marketId, selectionId, control, value });
  const selectedStake: StakeChoice | null = controls.selectedBetStake;
  const setSelectedStake = (stake: StakeChoice) => setControl('selectedBetStake', stake);
  const stakePlan = (controls.betStakePlan as StakePlan | undefined) ?? 'stake';
  const persistence = controls.persistenceType;
  const hedge = controls.hedge;
  const stakeValue = selectedStake?.value ?? 0;
  const shownPnl = useThrottledValue(runnerPnL, pnlThrottleMs, marketId);
  const hovered = useHoverPnl(whatIfStore, selectionId);

  const onHover = useCallback(
    (hover: { odd: number | null; side: Side | null }) => {
      if (hover.odd === null || !hover.side || !marketPnL) {
        whatIfStore.set((current) => (current.hoverSource === selectionId ? { hoverSource: null, pnls: null } : current));
        return;
      }
      const basis = stakeBasis({ side: hover.side, stakeValue, stakePlan, netActivated, tradeNet });
      const pnls = pnlEngine.calculateWhatIf(marketPnL, { odd: hover.odd, side: hover.side, currentRunnerId: selectionId, ...basis });
      whatIfStore.set({ hoverSource: selectionId, pnls });
    },
    [marketPnL, selectionId, stakeValue, stakePlan, netActivated, tradeNet, whatIfStore],
  );

  const matched = useMemo(() => [...((runner?.activeOrders?.matched as readonly Bet[]) ?? NO_BETS)].sort(byNewest('_placedDate')), [runner]);
  const unmatched = useMemo(() => [...((runner?.activeOrders?.unmatched as readonly Bet[]) ?? NO_BETS)].sort(byNewest('placedDate')), [runner]);
  const addable = (runners ?? []).filter((r) => !displayedIds.includes(String(r.selectionId)) && hasRunnerName(r as never));
  const settlement = marketSettlement ? getRunnerSettlement(selectionId) : null;
  const status = String(runner?.status ?? '').toUpperCase();
  const settled = marketSettlement !== null;
  const celebrate = settled && status === 'WINNER' && settlement?.hasBets === true && (settlement?.pnl ?? 0) > 0 && !confettiDismissed;
  const headerLook = settled ? settledHeaderClass(status) : null;
  const betsAllowed = marketGlobal.showBetPanelOnLadder !== false;
  const chartAllowed = marketGlobal.showChartOnLadder !== false;
  const chartOpen = controls.chartOpen;
  const toggleChart = () => setControl('chartOpen', !chartOpen);
  const betsShown = betsAllowed && betsOpen;
  const chartShown = chartAllowed && chartOpen;
  const popOutChart = () =>
    void openMarketChartsWindow({ settings, market: (currentMarket ?? { marketId }) as never, selectionId, chartTime: String(controls.chartTime ?? '2m') })
      .catch((error: unknown) => console.error('openMarketChartsWindow', error));
  const stakeContext = useMemo(() => ({ runnerSelectedBetStake: selectedStake, netActivated, tradeNet }), [selectedStake, netActivated, tradeNet]);

  let body: ReactNode;
  if (settled) {
    body = (
      <div data-testid="ladder-runner-settled" className="min-h-0 flex-1">
        <RunnerSettlementSummary status={status} settlement={settlement} marketSettlement={marketSettlement} />
      </div>
    );
  } else {
    body = (
      <>
        <RunnerStakeSelector
          selectedStake={selectedStake}
          setSelectedStake={setSelectedStake}
          presets={betStakeValues}
          inMainWindow={inMainWindow}
          hidePresets={hidePresets}
        />
        <PnLs whatIfPnL={hovered} runnerPnL={shownPnl} tradeNet={tradeNet} />
        <div data-testid="ladder-runner-table" className="relative min-h-0 flex-1">
          <div data-testid="ladder-runner-ladder-content" className="absolute inset-0">
            {runner && (
              <NewLadder marketId={marketId} selectionId={selectionId} shouldCenter={centre} setShouldCenter={() => setCentre(null)}>
                <LadderTradingLayer
                  marketId={marketId}
                  selectionId={selectionId}
                  betService={betService}
                  stake={{ stakeValue, stakePlan, netActivated, tradeNet }}
                  onHover={onHover}
                  onCentre={() => setCentre(true)}
                />
              </NewLadder>
            )}
          </div>
        </div>
        {(betsShown || chartShown) && (
          <div data-testid="ladder-runner-bottom-sections" className="flex shrink-0 flex-col">
            {betsShown && (
              <div data-testid="ladder-runner-bottom-bets" className="relative shrink-0 overflow-y-auto text-[length:var(--qx-order-font,11px)]" style={{ height: 'var(--qx-bet-h, 125px)' }}>
                <SectionResizeHandle title="Drag to resize bets panel" testId="ladder-bet-resize-handle" variable="--qx-bet-h" setting="marketGlobal.ladderBetPanelHeight" />
                <div className="grid grid-cols-2 gap-1">
                  <div data-testid="ladder-runner-matched">
                    <SectionHeader label={t('shared.matched')} count={matched.length} />
                    <OrderRows bets={matched} />
                  </div>
                  <div data-testid="ladder-runner-unmatched">
                    <SectionHeader label={t('shared.unmatched')} count={unmatched.length} />
                    <OrderRows bets={unmatched} />
                  </div>
                </div>
              </div>
            )}
            {chartShown && (
              <div data-testid="ladder-runner-bottom-chart" className="relative shrink-0" style={{ height: 'var(--qx-chart-h, 125px)' }}>
                <SectionResizeHandle title="Drag to resize chart" testId="ladder-chart-resize-handle" variable="--qx-chart-h" setting="marketGlobal.ladderChartHeight" />
                <Suspense fallback={null}>
                  <RunnerChart
                    marketId={marketId}
                    selectionId={selectionId}
                    chartVolTime={String(controls.chartVolTime ?? '5m')}
                    setChartVolTime={(key) => setControl('chartVolTime', key)}
                    onPopOut={popOutChart}
                  />
                </Suspense>
              </div>
            )}
          </div>
        )}
        {(betsAllowed || chartAllowed) && (
          <div data-testid="ladder-runner-bottom-bar" className="flex h-6 shrink-0 items-center justify-center gap-2 text-[11px]">
            {betsAllowed && (
              <button
                type="button"
                data-testid="ladder-runner-bet-panel-toggle"
                title="Toggle Bet Panel"
                className="flex items-center gap-1 rounded px-2"
                onClick={() => setBetsOpen((open) => !open)}
              >
                {t('shared.orders')} <CountBadge count={matched.length + unmatched.length} /> {betsOpen ? '▾' : '▴'}
              </button>
            )}
            {chartAllowed && (
              <button
                type="button"
                data-testid="ladder-runner-chart-toggle"
                title="Toggle Chart"
                aria-pressed={chartOpen}
                className="flex items-center gap-1 rounded px-2"
                onClick={toggleChart}
              >
                {t('shared.chart')} {chartOpen ? '▾' : '▴'}
              </button>
            )}
          </div>
        )}
      </>
    );
  }

  return (
    <RunnerBetStakesContext.Provider value={stakeContext}>
      <div
        data-testid={`ladder-runner-${selectionId}`}
        data-index={index}
        className={`relative flex h-full min-h-0 min-w-0 shrink-0 flex-col overflow-hidden bg-[#141414] text-gray-100 ${settled ? settlementRing(status) : ''}`}
        style={{ width }}
        onClick={() => celebrate && setConfettiDismissed(true)}
      >
        <div
          data-testid="ladder-runner-header"
          onMouseDown={onHeaderMouseDown}
          className={`flex h-6 shrink-0 items-center gap-1 px-1 ${headerLook ?? `bg-primary-900 text-white ${inMainWindow ? 'rounded-t' : ''}`}`}
        >
          <RunnerName runnerName={String(runner?.runnerName ?? selectionId)} currentSelectionId={selectionId} onReplaceRunner={onReplaceRunner} />
          {!inMainWindow && (
            <StakePlanSelect variant="header" buttonTestId="ladder-runner-bet-stake-control" value={stakePlan} onChange={(plan) => setControl('betStakePlan', plan)} />
          )}
          <CompactSelectMenu
            triggerLabel={persistence === 'persist' ? 'P' : 'L'}
            triggerTitle={t('market.settings.persistenceType')}
            menuWidth={140}
            dense
            buttonTestId="ladder-runner-persistence-toggle"
            menuTestId="ladder-runner-persistence-menu"
            triggerClassName={`bg-primary-800 ${persistence === 'persist' ? 'text-red-400' : 'text-primary-100'}`}
            menuItems={['lapse', 'persist'].map((value) => ({
              value, label: t(`market.persistenceTypes.${value}`), testId: `ladder-runner-persistence-${value}`, active: value === persistence,
            }))}
            onSelect={(value) => setControl('persistenceType', value)}
          />
          <button
            type="button"
            data-testid="ladder-runner-hedge-toggle"
            title={t('market.hedgingMode')}
            className={`rounded bg-primary-800 px-1 text-[10px] font-bold ${hedge ? 'text-green-400' : 'text-red-400'}`}
            onClick={() => setControl('hedge', !hedge)}
          >
            {hedge ? 'CASH' : 'FREE'}
          </button>
          {addable.length > 0 && <AddRunnerDropdown options={addable} onClick={onAddRunner} title={t('runner.addRunner')} />}
          {removeRunner && displayedIds.length > 1 && (
            <button type="button" data-testid="ladder-runner-remove" title={t('runner.removeRunner')} className="px-1 text-xs" onClick={() => removeRunner(selectionId)}>
              ×
            </button>
          )}
        </div>
        {body}
        {celebrate && <SettlementConfetti />}
      </div>
    </RunnerBetStakesContext.Provider>
  );
}
