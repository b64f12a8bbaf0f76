import { useMemo } from 'react';
import { toast } from 'react-toastify';
import { useMarket } from '../../market-data';
import { useTranslator } from '../../locales';
import type { BetActions, OrderBet } from '../actions/createBetActions';
import { useCancellingBets } from '../triggers/hooks';
import { BetPillList } from './BetPillList';
import { PanelCard } from './PanelCard';
import { newestFirst, sideOfBet } from './pillGroups';

type Which = 'back' | 'lay' | 'all';

const NOTHING_TEXT: Readonly<Record<Which, string>> = {
  back: 'no unmatched back bets to cancel',
  lay: 'no unmatched lay bets to cancel',
  all: 'no unmatched bets to cancel',
};

/** The market's unmatched bets, newest first, with one-click cancellation. */
export function UnmatchedBetsPanel({ betService, narrow = false }: { betService: BetActions | null; narrow?: boolean }) {
  const t = useTranslator();
  const { marketId, unMatchedBets, currentMarket } = useMarket();
  const cancelling = useCancellingBets();
  const shown = useMemo(
    () => newestFirst(unMatchedBets.filter((bet) => bet.betId === undefined || !cancelling.has(String(bet.betId))), 'placedDate'),
    [unMatchedBets, cancelling],
  );
  const cancel = (bets: readonly OrderBet[]) => {
    if (marketId && betService) void betService.cancelBet({ bets, marketId });
  };
  const cancelAll = (which: Which) => {
    const bets = shown.filter((bet) => which === 'all' || sideOfBet(bet) === which);
    if (bets.length === 0) {
      toast.info(NOTHING_TEXT[which]);
      return;
    }
    cancel(bets.map((bet) => ({ betId: String(bet.betId), selectionId: bet.selectionId, side: bet.side })));
  };
  const buttons: readonly [Which, string, string][] = [
    ['back', 'shared.cancelB', 'shared.b'],
    ['lay', 'shared.cancelL', 'shared.l'],
    ['all', 'shared.cancelAll', 'shared.all'],
  ];
  return (
    <PanelCard title={t('shared.unMatchedBets')} testId="unmatched-bets-panel">
      <div className="mb-1 flex gap-1">
        {buttons.map(([which, label, short]) => (
          <button key={which} type="button" data-testid={`cancel-all-${which}`} className="qx-btn qx-btn--xs flex-1" title={t(label)} onClick={() => cancelAll(which)}>
            {narrow ? t(short) : t(label)}
          </button>
        ))}
      </div>
      <BetPillList bets={shown} marketId={marketId ?? ''} marketData={currentMarket} showRunnerName onCancel={cancel} />
    </PanelCard>
  );
}
