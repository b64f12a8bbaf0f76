import type { BetActions } from '../actions/createBetActions';
import { ActiveMarketsNavigator } from './ActiveMarketsNavigator';
import { MatchedBetsPanel } from './MatchedBetsPanel';
import { UnmatchedBetsPanel } from './UnmatchedBetsPanel';

/** The side column of the market page: open markets, unmatched bets and matched bets. */
export function BetsPanel({ betService }: { betService: BetActions | null }) {
  return (
    <aside data-testid="bets-panel" className="flex h-full w-full min-w-0 flex-col gap-1">
      <ActiveMarketsNavigator />
      <UnmatchedBetsPanel betService={betService} />
      <MatchedBetsPanel />
    </aside>
  );
}
