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
export type { WindowMarket } from './marketShape';
