import { useTranslator } from '../../locales';
import { useMarket, type Bet } from '../../market-data';
import { Button } from '../../kit';
import { MatchedBetRow, SectionPanel, UnmatchedBetRow } from './BetRows';
import { newestFirst } from './helperModel';
import { useCancelUnmatched } from './useCancelUnmatched';

export const GRID_COLUMN_WIDTH = 208;

/** The grid mode's left column: the market's matched and unmatched bets with the cancel buttons. */
export function GridColumn() {
  const t = useTranslator();
  const { marketId, matchedBets, unMatchedBets, marketWithRunnersAsObjs } = useMarket();
  const cancel = useCancelUnmatched(marketId, unMatchedBets);
  const nameOf = (bet: Bet) => String(marketWithRunnersAsObjs[String(bet.selectionId)]?.runnerName ?? bet.runnerName ?? '');
  return (
    <aside data-testid="grid-column" className="flex h-full shrink-0 flex-col gap-1" style={{ width: GRID_COLUMN_WIDTH }}>
      <SectionPanel title={t('shared.matchedBets')} className="max-h-[35%]">
        {matchedBets.length === 0 ? (
          <p className="p-1.5 text-[11px] text-[var(--qx-t3)]">{t('shared.noBets')}</p>
        ) : (
          newestFirst(matchedBets, '_placedDate').map((bet, i) => <MatchedBetRow key={`${String(bet.betId)}-${i}`} bet={bet} runnerName={nameOf(bet)} />)
        )}
      </SectionPanel>
      <SectionPanel title={t('shared.unMatchedBets')} className="flex-1">
        {newestFirst(unMatchedBets, 'placedDate').map((bet) => (
          <UnmatchedBetRow key={String(bet.betId)} bet={bet} runnerName={nameOf(bet)} options={{ showDeleteInline: true, showDate: true }} onCancel={(one) => cancel('all', [one])} />
        ))}
      </SectionPanel>
      <div className="flex flex-col gap-1">
        <Button size="xs" data-testid="grid-cancel-back" onClick={() => cancel('back')}>{t('shared.cancelB')}</Button>
        <Button size="xs" data-testid="grid-cancel-lay" onClick={() => cancel('lay')}>{t('shared.cancelL')}</Button>
        <Button size="xs" data-testid="grid-cancel-all" onClick={() => cancel('all')}>{t('shared.cancelAll')}</Button>
      </div>
    </aside>
  );
}
