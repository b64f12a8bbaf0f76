import { changeDisplayedRunnerIds, type MarketValue, type RunnerControlName } from '../../market-data';
import { callTradeForMarket, marketTradeRequest } from '../../market-windows';
import type { BetActions, OrderBet } from '../../orders';
import type { ShortcutSource } from './shortcutActions';

type TradeSettings = Parameters<typeof marketTradeRequest>[1];

/** What the hotkeys act on: the window's current market, its controls and the bet service; null without a market. */
export function marketShortcutSource(market: MarketValue | null, settings: TradeSettings, betService: BetActions | null | undefined): ShortcutSource | null {
  const current = market?.currentMarket;
  if (!market || !current || !market.marketId) return null;
  const marketId = market.marketId;
  return {
    marketId,
    eventTypeId: (current.eventType as { id?: string } | undefined)?.id,
    status: typeof current.status === 'string' ? current.status : undefined,
    tradeOnShow: market.tradesValue?.show === true,
    runners: current.runners,
    displayedRunnerIds: market.displayedRunnerIds,
    unmatchedBets: market.unMatchedBets.filter((bet) => bet.betId !== undefined) as ShortcutSource['unmatchedBets'],
    stakePresets: market.marketDefinitions.betStakeValues ?? [],
    selectedStakeValue: market.marketSelectedBetStake?.value,
    cancelBet: (bets, id) => betService?.cancelBet({ bets: bets as readonly OrderBet[], marketId: id }),
    callTrade: async () => {
      const request = marketTradeRequest(market, settings, betService);
      return request ? callTradeForMarket(request) : [];
    },
    updateRunnerControl: (change, { forceGlobal }) => {
      for (const [control, value] of Object.entries(change)) {
        market.updateRunnerControl({ marketId, control: control as RunnerControlName, value, forceGlobal });
      }
    },
    setDisplayedRunnerIds: (ids) =>
      market.setDisplayedRunnerIdsByMarket(changeDisplayedRunnerIds(marketId, market.displayedRunnerIds, () => ids.map(String))),
  };
}
