import { useMemo } from 'react';
import { useMarket } from '../../market-data';
import { useTranslator } from '../../locales';
import { BetPillList } from './BetPillList';
import { PanelCard } from './PanelCard';
import { newestFirst } from './pillGroups';

/** The market's matched bets, newest first, with runner names. */
export function MatchedBetsPanel() {
  const t = useTranslator();
  const { marketId, matchedBets, currentMarket } = useMarket();
  const shown = useMemo(() => newestFirst(matchedBets, '_placedDate'), [matchedBets]);
  return (
    <PanelCard title={t('shared.matchedBets')} testId="matched-bets-panel">
      <div style={{ maxHeight: 'calc(28vh - 82px)', minHeight: 40 }} className="overflow-auto">
        <BetPillList bets={shown} matched marketId={marketId ?? ''} marketData={currentMarket} showRunnerName />
      </div>
    </PanelCard>
  );
}
