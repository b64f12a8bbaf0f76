import { useMemo, useState } from 'react';
import { calculateProfit, createTicks, useActiveMarketsStore, type MarketState, type RunnerState } from '../../market-data';
import { Button, ModalOverlay, ModalSheet } from '../../kit';
import { useTranslator } from '../../locales';
import { createLocationService } from '../../palette';
import { useCore } from '../../session';
import { useUserSettings } from '../../storage';
import type { BetActions, MarketDefinitions } from '../actions/createBetActions';
import { bestPrices } from '../actions/passive';
import { formatOddsInput, parseOddsInput } from './oddsInput';
import { OddsStepperInput } from './OddsStepperInput';
import { closingStake, sideTint } from './quickBet';

const ticks = createTicks();

export interface QuickBetFormProps {
  readonly side: 'BACK' | 'LAY';
  readonly price: number;
  readonly amount: number;
  readonly runnerData: Pick<RunnerState, 'selectionId'> & { readonly runnerName?: unknown };
  readonly marketDefinitions: MarketDefinitions & { readonly betStakePlan?: string };
  readonly marketData: MarketState;
  readonly netActivated?: boolean;
  readonly tradeNet?: number;
  readonly source?: string;
  readonly betService: BetActions | null;
  readonly onClose: () => void;
}

const PLAN_LABEL: Readonly<Record<string, string>> = {
  profit: 'shared.profit',
  liability: 'shared.liability',
  exposure: 'shared.exposure',
  stake: 'shared.stake',
};

/** The bet confirmation dialog: odds and amount, the stake they come to, then one placement. */
export function QuickBetForm(props: QuickBetFormProps) {
  const { side, runnerData, marketDefinitions, marketData, netActivated = false, tradeNet = 0, source, betService, onClose } = props;
  const t = useTranslator();
  const { settings } = useUserSettings();
  const { currencyCode } = useCore();
  const store = useActiveMarketsStore();
  const money = useMemo(() => createLocationService({ currencyCode }), [currencyCode]);
  const [format] = useState(() => String(settings.global?.oddsDisplayType ?? 'decimal'));
  const listFormat = format === 'decimal' ? 'number' : format;
  const acceptable = useMemo(
    () => ticks.default.map((price) => (listFormat === 'number' ? String(price) : String(ticks.displayOddsWithType(price, listFormat)))),
    [listFormat],
  );
  const [oddsText, setOddsText] = useState(() => formatOddsInput(props.price, listFormat));
  const [amountText, setAmountText] = useState(String(props.amount));
  const odds = parseOddsInput(oddsText, listFormat);
  const amount = Number(amountText.replace(',', '.')) || 0;
  const plan = String(marketDefinitions.betStakePlan ?? 'stake');
  const closing = closingStake({ side, netActivated, tradeNet });
  const figures = useMemo(
    () => (closing === null ? calculateProfit({ side, odd: odds, size: amount, betType: plan as never }) : null),
    [closing, side, odds, amount, plan],
  );
  const stake = closing ?? Number(figures?.stake ?? 0);
  const derived = closing !== null || plan !== 'stake' ? stake : Number(figures?.profitLiability ?? 0);
  const derivedLabel = closing !== null || plan !== 'stake' ? t('shared.stake') : t(side === 'BACK' ? 'shared.profit' : 'shared.liability');
  const tint = sideTint(side);

  const confirm = () => {
    onClose();
    if (!(stake > 0) || !betService) return;
    const live = store.getLiveSnapshot()[String(marketData.marketId)] as MarketState | undefined;
    const runner = live?.runners?.find((entry) => String(entry.selectionId) === String(runnerData.selectionId));
    const best = runner ? bestPrices(runner) : { bestBack: null, bestLay: null };
    void betService.placeBet(
      { side, size: stake, amount: stake, price: String(odds), selectionId: runnerData.selectionId, marketId: String(marketData.marketId), ...best },
      { ...(marketData as object), ...marketDefinitions } as MarketDefinitions,
      settings,
      source === undefined ? {} : { source },
    );
  };

  return (
    <ModalOverlay onDismiss={onClose}>
      <div data-testid="confirm-bet-modal" role="dialog" aria-modal="true" style={{ background: tint.background, borderColor: tint.border }} className="rounded-[var(--qx-r-srf)] border">
        <ModalSheet
          title={t('shared.betTypeConfirmation').replace('**', t(side === 'BACK' ? 'shared.back' : 'shared.lay'))}
          className="w-[320px]"
          footer={
            <>
              <Button size="lg" onClick={onClose}>{t('shared.cancel')}</Button>
              <Button size="lg" tone="solid" data-testid="confirm-bet" onClick={confirm}>{t('shared.confirm')}</Button>
            </>
          }
        >
          <p className="mb-2 truncate text-xs text-[var(--qx-t3)]">{String(marketData.marketName ?? '')}</p>
          <p data-testid="confirm-bet-runner" className="mb-2 font-semibold">{String(runnerData.runnerName ?? '')}</p>
          <label className="qx-lbl mb-2 flex items-center justify-between gap-2">
            {t('shared.odd')}
            <OddsStepperInput acceptableValues={acceptable} value={oddsText} setValue={setOddsText} />
          </label>
          <label className="qx-lbl mb-2 flex items-center justify-between gap-2">
            {closing === null ? t(PLAN_LABEL[plan] ?? 'shared.stake') : t('shared.stake')}
            <input
              data-testid="confirm-bet-amount"
              className="qx-inp w-24 text-right tabular-nums"
              inputMode="decimal"
              value={closing === null ? amountText : String(closing)}
              disabled={closing !== null}
              onChange={(event) => setAmountText(event.target.value)}
            />
          </label>
          <p className="flex justify-between text-xs">
            <span>{derivedLabel}</span>
            <span data-testid="confirm-bet-derived" className="tabular-nums">{money.formatCurrency(derived)}</span>
          </p>
        </ModalSheet>
      </div>
    </ModalOverlay>
  );
}
