import { lazy, Suspense, useEffect, useMemo, useState } from 'react';
import { IoInformationCircleOutline } from 'react-icons/io5';
import { toast } from 'react-toastify';
import { useTranslator } from '../../locales';
import { createMarketEngines, type MarketState, type RunnerState, type SelectedBetStake } from '../../market-data';
import type { BetActions, MarketDefinitions as OrderDefinitions } from '../../orders';
import type { LiveMarket, LiveRunner } from '../interaction/ladderInteraction';
import { useConfirmBet } from '../interaction/useConfirmBet';
import { DutchingPanel } from './DutchingPanel';
import { GridRunnerRow } from './GridRunnerRow';
import { BACK_COLOUR, LAY_COLOUR } from './GridPriceCell';
import { marketWeightOfMoney, takesOneClickBet } from './gridRunner';
import { useGridCalculator } from './useGridCalculator';
import type { OddsDisplayType } from './oddsEntry';

const NewTraderView = lazy(() => import('../../charts/probability/NewTraderView'));
const engines = createMarketEngines();

export const NO_ODD_TEXT = 'No odd available';

export interface GridSettings {
  readonly global: {
    readonly confirmBetModal?: boolean;
    readonly includeExchangeCommission?: boolean;
    readonly betCommission?: number;
    readonly oddsDisplayType?: string;
  };
}

export interface GridViewProps {
  readonly currentMarket: MarketState;
  readonly marketPnL: Readonly<Record<string, number>>;
  readonly selectedBetStake: SelectedBetStake | null;
  readonly marketDefinitions: Readonly<Record<string, unknown>>;
  readonly shouldCenter: boolean;
  readonly setShouldCenter: (value: boolean) => void;
  readonly betService: BetActions | null;
  readonly settings: GridSettings;
}

type Hovered = { selectionId: string; odd: number; side: 'back' | 'lay' } | null;

/** The whole market as rows: prices around the last traded, weight of money, and the two calculators. */
export function GridView({ currentMarket, marketPnL, selectedBetStake, marketDefinitions, shouldCenter, setShouldCenter, betService, settings }: GridViewProps) {
  const t = useTranslator();
  const runners = currentMarket.runners ?? [];
  const global = settings.global ?? {};
  const betStakePlan = String(marketDefinitions.betStakePlan ?? 'stake');
  const calculator = useGridCalculator(runners, selectedBetStake?.value, {
    oddsType: (global.oddsDisplayType ?? 'decimal') as OddsDisplayType,
    betCommission: global.betCommission ?? 0.05,
    includeExchangeCommission: global.includeExchangeCommission !== false,
    betStakePlan,
  });
  const [hovered, setHovered] = useState<Hovered>(null);
  const [chartShown, setChartShown] = useState(true);
  const [selected, setSelected] = useState<string | null>(null);
  const { mode, outcome } = calculator;
  const { confirmBet, dialog } = useConfirmBet(betService);

  useEffect(() => {
    if (!shouldCenter) return;
    calculator.reseed();
    setShouldCenter(false);
  }, [shouldCenter]);

  const outcomes = useMemo(
    () => ({ ...Object.fromEntries(runners.map((r) => [String(r.selectionId), 0])), ...marketPnL }),
    [runners, marketPnL],
  );
  const hoverWhatIf = useMemo(
    () =>
      hovered
        ? engines.pnl.calculateWhatIf(outcomes, {
            odd: hovered.odd, side: hovered.side, size: Number(selectedBetStake?.value) || 0, currentRunnerId: hovered.selectionId, betType: betStakePlan,
          })
        : null,
    [hovered, outcomes, selectedBetStake, betStakePlan],
  );
  const multiWhatIf = useMemo(
    () => (mode && outcome.ok ? engines.pnl.calculateWhatIfMultipleRunners(outcomes, Object.values(outcome.stakes).map((s) => s.whatIf)) : {}),
    [mode, outcome, outcomes],
  );

  function oneClick(runner: RunnerState, side: 'back' | 'lay', price: number | undefined) {
    if (price === undefined) {
      toast.error(NO_ODD_TEXT);
      return;
    }
    if (!takesOneClickBet(currentMarket, runner) || !betService) return;
    const stake = Number(selectedBetStake?.value) || 0;
    const definitions = { ...currentMarket, ...marketDefinitions, confirmBetModal: global.confirmBetModal, includeExchangeCommission: global.includeExchangeCommission } as OrderDefinitions;
    // With confirmation on, a grid click asks first, as a ladder click does.
    if (global.confirmBetModal === true) {
      const request = { side, price, amount: stake, runner: runner as unknown as LiveRunner, market: currentMarket as unknown as LiveMarket, definitions };
      confirmBet(request, { netActivated: false, tradeNet: 0 }, 'grid');
      return;
    }
    toast.info(`Placing ${side} bet: ${stake}@${price}`);
    void betService.placeBet(
      {
        side, size: stake, price, selectionId: runner.selectionId, marketId: String(currentMarket.marketId),
        bestBack: runner.highest?.lay ?? null, bestLay: runner.lowest?.back ?? null,
      },
      definitions,
      settings,
      { source: 'grid' },
    );
  }

  const wom = marketWeightOfMoney(runners);
  const allActive = runners.length > 0 && runners.every((r) => calculator.active[String(r.selectionId)]);
  const chartRunners = JSON.stringify(runners.map((r) => ({ selectionId: r.selectionId, runnerName: r.runnerName })));

  return (
    <div data-testid="grid" className="flex min-h-0 flex-col gap-1 text-sm">
      <DutchingPanel calculator={calculator} market={currentMarket} betService={betService} definitions={marketDefinitions} settings={settings} />
      <div className="flex items-center gap-2 px-2 text-xs text-[var(--qx-t3)]">
        <span className="flex-1">Runner</span>
        {mode ? <input type="checkbox" data-testid="grid-check-all" checked={allActive} onChange={(e) => calculator.toggleAll(e.target.checked)} /> : null}
        <div className="flex w-44 flex-col">
          <div className="flex justify-between">
            <span>{t('shared.back')} {(wom.back * 100).toFixed(1)}%</span>
            <span>{t('shared.lay')} {(wom.lay * 100).toFixed(1)}%</span>
          </div>
          <div className="h-1 w-full rounded" style={{ background: `linear-gradient(to right, ${BACK_COLOUR} ${wom.back * 100}%, ${LAY_COLOUR} ${wom.back * 100}%)` }} />
        </div>
        {mode ? (
          <>
            <span className="flex w-20 items-center gap-0.5" title={t('market.dutchingTraficLight')}>{t('shared.odd')}<IoInformationCircleOutline /></span>
            <span className="w-16 text-right">{t('shared.stake')}</span>
            <span className="w-16 text-right">{t('shared.pnl')}</span>
          </>
        ) : (
          <>
            <span className="w-12 text-right">{t('shared.wom')}</span>
            <span className="w-16 text-right">{t('shared.total')}</span>
          </>
        )}
      </div>
      {runners.map((runner) => {
        const id = String(runner.selectionId);
        return (
          <GridRunnerRow
            key={id}
            runner={runner}
            mode={mode}
            pnl={Number(marketPnL[id] ?? 0)}
            hoverPnl={hoverWhatIf ? hoverWhatIf[id] : undefined}
            active={calculator.active[id] === true}
            entry={calculator.entries[id]}
            stake={outcome.ok ? outcome.stakes[id]?.stake : undefined}
            whatIf={multiWhatIf[id]}
            selected={selected === id}
            onSelect={() => setSelected((current) => (current === id ? null : id))}
            onToggle={(on) => calculator.toggleRunner(runner, on)}
            onEntry={(text) => calculator.setEntryText(id, text)}
            onBet={(side, price) => oneClick(runner, side, price)}
            onHover={(side, price) => setHovered(price === null ? null : { selectionId: id, odd: price, side })}
          />
        );
      })}
      <button
        type="button"
        data-testid="grid-chart-toggle"
        className="mx-2 self-start rounded bg-[var(--qx-s3)] px-2 py-0.5 text-xs"
        onClick={() => setChartShown((shown) => !shown)}
      >
        {t('runner.toggleChart')}
      </button>
      {chartShown ? (
        <Suspense fallback={null}>
          <NewTraderView marketId={String(currentMarket.marketId)} runnersString={chartRunners} />
        </Suspense>
      ) : null}
      {dialog}
    </div>
  );
}
