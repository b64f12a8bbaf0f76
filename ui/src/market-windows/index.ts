export {
  CLOSE_GUARD_GRACE_MS, createCloseGuard, hasCloseGuard, registerCloseGuard, releaseCloseGuard, waitCloseGuard,
} from './closeGuard';
export type { CloseGuard } from './closeGuard';
export { getCollapsedWindows, setCollapsedWindows, subscribeCollapsedWindows } from './collapsedWindows';
export { DEFAULT_TITLE, TitleBarProvider, useTitleBar } from './TitleBarContext';
export type { TitleBarAction, TitleBarValue } from './TitleBarContext';
export { sortInWindow } from './sortInWindow';
export {
  createRunnerOrderCache, orderRunnerIds, registerRunnerOrder, reorderLike, runnerOrderSignature, sortBySortPriority,
} from './runnerOrder';
export type { OrderedRunner, RunnerOrderKind } from './runnerOrder';
export { getMarketPreset, getMarketPresetState, matchPresetRunners } from './marketPresets';
export type { MarketPreset, MarketPresets, PresetRunner } from './marketPresets';
export { ladderTileSetting, ladderTilingEnabled } from './ladderTiling';
export * from './windowWidths';
export { isSortInWindowOff, parseWindowSize, readPositiveNumber, windowSizeChanged } from './windowGeometry';
export { openWindow } from './openWindow';
export type { OpenWindowOptions } from './openWindow';
export { onWindowCreateFailed } from './windowCreateFailed';
export {
  focusMarketViewWindow, openMarketChartsWindow, openMarketViewWindow, openMatrixWindow, openSingleLadderWindow,
} from './windowOpeners';
export {
  marketChartsLabel, marketViewLabel, marketWindowPrefix, matrixLabel, singleLadderLabel, statsWindowLabel,
} from './windowLabels';
export { findLineSteps } from './lineSteps';
export type { LineKind, LineMarket, LineStep } from './lineSteps';
export { LineStepper } from './LineStepper';
export { announceStatsWindow, MarketFunctionsProvider, useMarketFunctions } from './MarketFunctionsContext';
export type { MarketFunctionsValue, MarketSource } from './MarketFunctionsContext';
export { useLineSteps } from './useLineSteps';
export type { OpenMarkets, LiveMarket } from './openMarkets';
export { MarketHeader } from './header/MarketHeader';
export { MarketCenterDisplay } from './header/MarketCenterDisplay';
export { MarketStatusBadge } from './header/MarketStatusBadge';
export { DelayPill } from './header/DelayPill';
export { TotalMatchedChip } from './header/TotalMatchedChip';
export { FootballLivePanel } from './header/FootballLivePanel';
export { TennisScoreboard } from './header/TennisScoreboard';
export { LogoImage } from './header/LogoImage';
export { getLiveMatchState, parseSetScores, radarWindowLabel } from './header/liveMatch';
export { MarketViewSelect } from './header/controls/MarketViewSelect';
export type { MarketView } from './header/controls/MarketViewSelect';
export { HedgingModeToggle } from './header/controls/HedgingModeToggle';
export { PersistenceTypeMenu } from './header/controls/PersistenceTypeMenu';
export { HeaderIconButton } from './header/controls/HeaderIconButton';
export { MarketBalancePanel } from './header/controls/MarketBalancePanel';
export { callTradeForMarket, marketTradeRequest } from './header/controls/callTradeForMarket';
export { GridView } from './grid/GridView';
export { MarketCentreHeader } from './view/MarketCentreHeader';
export type { GridViewProps } from './grid/GridView';
export { MarketSwitcher } from './header/controls/MarketSwitcher';
export { TennisLivePanel } from './header/TennisLivePanel';
export type { WindowMarket } from './marketShape';
