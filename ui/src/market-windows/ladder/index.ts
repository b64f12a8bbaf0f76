// The price ladder: its model, painter, canvas scheduling, centring and minimap, and the components.
export { NewLadder } from './NewLadder';
export type { NewLadderProps } from './NewLadder';
export { LadderCanvas } from './LadderCanvas';
export type { CentreRequest, LadderApi, LadderCanvasProps } from './LadderCanvas';
export { marketLadderFeed } from './marketFeed';
export { createLadderFrame } from './canvas/ladderFrame';
export type { LadderFeed, LadderFrame, RowCache } from './canvas/ladderFrame';

export { buildLadderRows, isTickPrice, priceKey, runnerLadder } from './model/ladderRows';
export type { LadderRow, LadderRunner } from './model/ladderRows';
export { centreScrollTop, ladderCentrePrice, ladderCentreRowIndex, visibleRowRange } from './model/ladderCentre';
export { LADDER_ROW_COUNT, ladderPrices } from './model/ladderPrices';
export {
  activeLadderColumns, columnsRight, hitTestLadder, LADDER_COLUMN_KEYS, LADDER_MIN_COLUMN_WIDTH, layoutColumnWidths, markColumns,
  sanitizeColumnWidths,
} from './model/ladderColumns';
export type { ColumnWeights, LadderColumn, LadderColumnKey, LadderHit, MarkColumns } from './model/ladderColumns';
export { DEFAULT_MINIMAP_WIDTH, DEFAULT_ROW_HEIGHT, ladderCellWidth, ladderRowHeight, readLadderLayout } from './model/ladderLayout';
export type { LadderLayout, LadderSettingsTree } from './model/ladderLayout';
export { ladderPaintConfig } from './model/paintConfig';
export type { LadderPaintConfig } from './model/paintConfig';
export { createTradeDetector, TRADE_FLASH_MS, tradeFlashSide } from './model/tradeFlashes';
export type { FlashSide, TradeFlash } from './model/tradeFlashes';
export { countdownMarks, queueMarks, triggerHex, triggerMarks, unmatchedMarks } from './model/priceMarks';
export type { CountdownMark, QueueMark, TriggerLike, UnmatchedMark } from './model/priceMarks';
export { createExitPnlCache } from './model/exitPnl';
export { depthFormatter } from './model/depthFormat';

export { paintLadder, sideCellStyle } from './paint/paintLadder';
export type { LadderPaintInputs } from './paint/paintLadder';
export { paintLadderHeader } from './paint/paintLadderHeader';
export type { LadderHeaderInputs } from './paint/paintLadderHeader';
export { currencySymbol, formatPnL } from './paint/formatPnL';
export {
  columnFontFamilies, detectInstalledFonts, fontSizeForRow, getLadderFontStack, ladderFonts, loadLadderFonts,
} from './paint/ladderFonts';
export type { LadderFont } from './paint/ladderFonts';

export { ladderCanvasSize, scrollDirection, tileCovers, tileHeightFor, tileQuantum, tileTopFor } from './canvas/tiling';
export { createPaintScheduler, FRAME_BUDGET_MS } from './canvas/paintScheduler';

export { ScrollToLadderProvider, useScrollToLadder } from './scroll/ScrollToLadder';
export { createScrollMemory, ladderScrollMemory, scrollMemoryKey } from './scroll/scrollMemory';
export { autoCentreDue, createCentring } from './scroll/centring';

export { LadderMinimapInner } from './minimap/LadderMinimap';
export { buildMinimapData, minimapClickOffset, paintMinimap } from './minimap/minimapData';
export { collapseStorageKey, ladderPaused, restoreHeight, usableScreenHeight } from './minimap/collapseRecord';
