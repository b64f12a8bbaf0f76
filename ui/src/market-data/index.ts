// The market engines: pure functions of their inputs, shared by the windows and the market worker.
export { createTicks, americanOdds, fractionalOdds, percentageOdds } from './engine/ticks';
export type { OddsTexts, OddsType, TickBand, Ticks } from './engine/ticks';
export { createPnl, betPrice, betSize } from './engine/pnl';
export type { BetsBySelection, CommissionSettings, ExitSettings, Pnl, SettledPnL, WhatIfBet } from './engine/pnl';
export { createRunners, HISTORY_LIMIT } from './engine/runners';
export type { RunnerResult, Runners } from './engine/runners';
export { createMarkets } from './engine/markets';
export type { BalanceSettings, ExposureAndTrade, MarketResult, Markets, TradesSummary } from './engine/markets';
export { createMarketEngines, createWorkerEngines } from './engine/engines';
export type { MarketEngines } from './engine/engines';
export { createMarketService } from './engine/marketService';
export type { MarketRequests, MarketRequestsOptions, MarketService, MarketServiceOptions } from './engine/marketService';
export { changesOf, marketIdOf, mergeMarketBatch, workerSettings } from './engine/batch';
export type { BatchItem, BatchResult, MarketMap } from './engine/batch';
export { replayStream } from './engine/replay';
export type { ReplayResult, Snapshot } from './engine/replay';
export { snapshotMarket } from './engine/snapshot';
export type { MarketSnapshot, RunnerSnapshot } from './engine/snapshot';
export { DEFAULT_COMMISSION, effectiveCommissionRate, netOfCommission, normalizeDiscountRate } from './engine/commission';
export { calculateProfit } from './engine/stake';
export { applyCurrencyCode, createUid, roundWithZero } from './engine/numbers';
export { isBetFullySettled, isUnmatched, orderEnumMap, orderFieldMap } from './engine/orders';
export { isBackSide, isLaySide, SIDE_BACK, SIDE_LAY } from './engine/sides';
export { TRIGGER_FILL_KILL, TRIGGER_STOP_LOSS, TRIGGER_SUSPENDED, TRIGGER_TICK_OFFSET } from './engine/pending';
export type * from './engine/types';

// The live market map of a window, its upkeep and the market view model.
export {
  ActionsContext, ActionsFnContext, ActiveMarketsDispatchContext, ActiveMarketsStateContext, ActiveMarketsStoreContext,
  CurrentMarketContext, useActions, useActionsFn, useActiveMarketsDispatch, useActiveMarketsState, useActiveMarketsStore,
  useCurrentMarket,
} from './active/contexts';
export type { ActionsFn, ActiveMarketsDispatch, ActiveMarketsState, ActiveMarketsStore, CurrentMarketValue } from './active/contexts';
export { ActionsProvider } from './active/ActionsProvider';
export { CurrentMarketProvider } from './active/CurrentMarketProvider';
export { ActiveMarketsProvider } from './active/ActiveMarketsProvider';
export type { ActiveMarketsProviderProps } from './active/ActiveMarketsProvider';
export type { MarketSession, MarketWindowRole } from './active/windowRole';
export { marketIdOfLabel } from './active/currentMarket';
export { setStreamProbe } from './active/streamProbe';
export type { ProbeSpan, StreamProbe } from './active/streamProbe';
export { ActiveMarketIdsContext, ActiveMarketIdsProvider, useActiveMarketIds } from './upkeep/ActiveMarketIdsProvider';
export type { ActiveMarketIdsValue } from './upkeep/ActiveMarketIdsProvider';
export { makeMarketReads } from './upkeep/marketReads';
export {
  MarketContext, MarketProvider, MarketStaticContext, MarketStoreContext, useMarket, useMarketSelector, useMarketStatic,
  useMarketStore,
} from './context/MarketProvider';
export type { MarketDefinitions, MarketProviderProps, MarketStaticValue, MarketValue, SelectedBetStake } from './context/MarketProvider';
export { changeDisplayedRunnerIds } from './context/displayedRunners';
export type { DisplayedRunnerIdsByMarket, DisplayedRunnerIdsUpdate } from './context/displayedRunners';
export type { MarketBets, MarketCommission, MarketFigures } from './context/marketView';
export {
  clearRunnerOverrideField, GLOBAL_CONTROL_SETTING, globalSwitchOn, marketDefinitionsSeed, resolveMarketControls,
  resolveMarketDefinitions, resolveSelectedBetStake, resolveStoredBetStake, runnerOverrideKey, writeRunnerControl,
} from './context/runnerControls';
export type { ControlChange, RunnerControlName, RunnerControls, StakeOption, StoredControls } from './context/runnerControls';
// Live connection status widgets of the market views.
export { PingPill, PingPillView } from './status/PingPill';
export { RaceProgress } from './status/RaceProgress';
export type { RaceProgressProps } from './status/RaceProgress';
export { SlimFootballScore } from './status/SlimFootballScore';
export { useStreamStatus } from './status/useStreamStatus';
export type { StreamLevel, StreamStatus } from './status/streamStatus';
export { footballMatchClock, matchTimeText } from './status/footballScore';
