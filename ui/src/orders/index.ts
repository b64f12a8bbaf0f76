// Orders and trade automation: the bet transport, the bet service every view acts through, the
// trigger engine, stakes, open bets, bet-delay countdowns, settlement and the market read requests.
export { makeBetRequests } from './transport/makeBetRequests';
export type { BetRequests, BetTransportOptions } from './transport/makeBetRequests';
export { betTransportError, isBetTransportError } from './transport/transportError';
export type { BetTransportError } from './transport/transportError';
export { createBetActions } from './actions/createBetActions';
export type { BetActions, BetToPlace, MarketDefinitions, OrderBet } from './actions/createBetActions';
export { withTriggerEngine } from './actions/withTriggerEngine';
export type { BetOutcome } from './actions/outcome';
export { BET_PLACED_TOPIC, eventBus } from './actions/eventBus';
export type { EventBus } from './actions/eventBus';
export { bestPrices, countdownKey, isPassiveBet } from './actions/passive';
export { feedTriggerEngine, pendingBetEngine } from './triggers/page';
export { TriggerBookSource } from './triggers/TriggerBookSource';
export type { PendingBetEngine } from './triggers/pendingBetEngine';
export type { PendingBet, TriggerStatus, TriggerType } from './triggers/types';
export { cancellingBets, withoutCancellingBets } from './triggers/cancellingBets';
export { pillColour } from './triggers/pillColours';
export { useCancellingBets, usePendingBets } from './triggers/hooks';
export { CountdownDataProvider, useCountdownData, useCountdownDataForKey, useCountdownStore } from './countdowns/CountdownDataProvider';
export { BetStakesProvider, useBetStakes } from './stakes/BetStakesProvider';
export { OpenBetsProvider, useOpenBets } from './openBets/OpenBetsProvider';
export { MarketSettlementProvider, useMarketSettlement } from './settlement/MarketSettlementProvider';
export type { MarketSettlement, RunnerSettlement, SettlementMarket } from './settlement/settlement';
export { makeMarketRequests } from './requests/makeMarketRequests';
export type { MarketRequestService } from './requests/makeMarketRequests';
export { useMarketRequests } from './requests/useMarketRequests';
export { useBetService } from './services/useBetService';
// The order views: bets panel, bet entry, triggers bar and the close warning.
export { ScrollToLadderProvider, useScrollToLadder } from './panels/ScrollToLadder';
export { BetPillList } from './panels/BetPillList';
export { BetsPanel } from './panels/BetsPanel';
export { ActiveMarketsNavigator } from './panels/ActiveMarketsNavigator';
export { UnmatchedBetsPanel } from './panels/UnmatchedBetsPanel';
export { MatchedBetsPanel } from './panels/MatchedBetsPanel';
export { OddsStepperInput } from './entry/OddsStepperInput';
export { formatOddsInput, parseOddsInput } from './entry/oddsInput';
export { QuickBetForm } from './entry/QuickBetForm';
export { SlimTriggersBar } from './entry/SlimTriggersBar';
export { DutchingPanel } from './entry/DutchingPanel';
export { ArmedTriggers } from './entry/ArmedTriggers';
export { ClosePositionsWarningModal } from './closeWarning/ClosePositionsWarningModal';
export { MarketCloseWarning } from './closeWarning/MarketCloseWarning';
export {
  isCloseWarningDisabled, isCloseWarningSetting, summariseOpenPosition, WARN_ON_CLOSE_WITH_POSITION_PATH,
} from './closeWarning/openPosition';
