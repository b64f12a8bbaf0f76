// Window and ladder widths, in logical pixels, from the user's ladder row width.
export interface WidthRow {
  readonly cell: number;
  readonly window: number;
  readonly inner: number;
  readonly extra: number;
}

const WIDTH_TABLE: readonly WidthRow[] = Object.freeze([
  { cell: 42, window: 264, inner: 250, extra: 0 },
  { cell: 45, window: 283, inner: 269, extra: 0 },
  { cell: 48, window: 301, inner: 288, extra: 0 },
  { cell: 53, window: 334, inner: 321, extra: 0 },
  { cell: 58, window: 367, inner: 354, extra: 0 },
  { cell: 64, window: 401, inner: 388, extra: 1 },
  { cell: 68, window: 426, inner: 413, extra: 1 },
  { cell: 72, window: 451, inner: 438, extra: 1 },
  { cell: 76, window: 476, inner: 463, extra: 2 },
  { cell: 80, window: 501, inner: 488, extra: 2 },
]);

export const DEFAULT_ROW_WIDTH = 3;
export const DEFAULT_WINDOW_WIDTH = 288;
export const DEFAULT_WINDOW_HEIGHT = 800;
export const DEFAULT_ACTIVE_COLUMNS = 6;
export const HELPER_PANEL_WIDTH = 220 + 4;
export const DEFAULT_MATRIX_PANEL_WIDTH = 320;
export const MATRIX_PANEL_MARGINS = 4 + 6 + 4;
export const LADDER_GAP = 4;
export const WINDOW_PADDING = 8;
export const UNDOCKED_LADDER_EXTRA = 6;
export const MINIMAP_MAX_WIDTH = 8;
export const COMPACT_PANEL_WIDTH = 210;
export const CHARTS_WINDOW_WIDTH = 980;
export const MATRIX_WINDOW_WIDTH = 460;
export const STATS_WINDOW_WIDTH = 326;

/** The width row of a ladder row width; anything outside 1..10 uses row 3. */
export function widthRow(ladderRowWidth: unknown): WidthRow {
  const n = Number(ladderRowWidth);
  const index = Number.isInteger(n) && n >= 1 && n <= WIDTH_TABLE.length ? n : DEFAULT_ROW_WIDTH;
  return WIDTH_TABLE[index - 1]!;
}

export interface MarketPanels {
  readonly runnerCount: number;
  readonly helperPanel?: boolean;
  /** The matrix panel's width when it is shown; a value that is not positive counts as the default. */
  readonly matrixPanel?: { readonly width?: number | null } | null;
}

const laddersOf = (runnerCount: number) => Math.max(Number.isFinite(runnerCount) ? Math.floor(runnerCount) : 1, 1);

function panelsWidth({ helperPanel, matrixPanel }: MarketPanels): number {
  const helper = helperPanel ? HELPER_PANEL_WIDTH : 0;
  if (!matrixPanel) return helper;
  const width = Number(matrixPanel.width);
  return helper + (Number.isFinite(width) && width > 0 ? width : DEFAULT_MATRIX_PANEL_WIDTH) + MATRIX_PANEL_MARGINS;
}

const gaps = (n: number) => LADDER_GAP * (n - 1);

export function ladderColumnWidth({ width, activeColumns, includeUndockedExtra }: {
  width: unknown; activeColumns?: number | null; includeUndockedExtra: boolean;
}): number {
  const row = widthRow(width);
  const columns = Math.max(activeColumns || DEFAULT_ACTIVE_COLUMNS, 1);
  return row.cell * (DEFAULT_ACTIVE_COLUMNS / columns) + (includeUndockedExtra ? row.extra : 0);
}

export const ladderBodyWidth = (width: unknown, undocked: boolean): number =>
  widthRow(width).inner + (undocked ? UNDOCKED_LADDER_EXTRA : 0);

export function fixedMarketWindowWidth(width: unknown, panels: MarketPanels): number {
  const n = laddersOf(panels.runnerCount);
  return (widthRow(width).inner + UNDOCKED_LADDER_EXTRA) * n + gaps(n) + WINDOW_PADDING + panelsWidth(panels);
}

export function dynamicMarketWindowWidth(perLadder: number | null | undefined, panels: MarketPanels): number {
  const n = laddersOf(panels.runnerCount);
  const ladder = Number.isFinite(perLadder) && (perLadder as number) > 0 ? (perLadder as number) : 0;
  return Math.round(ladder * n + gaps(n) + WINDOW_PADDING + panelsWidth(panels));
}

export function perLadderWidth(windowWidth: number, panels: MarketPanels): number {
  const n = laddersOf(panels.runnerCount);
  const width = (windowWidth - gaps(n) - WINDOW_PADDING - panelsWidth(panels)) / n;
  return width > 0 ? width : 0;
}

export interface LadderFit {
  readonly runnerWidth: number;
  readonly cellWidth: number;
  readonly contentWidth: number;
  readonly minimapWidth: number;
  readonly totalRunnerGap: number;
}

/** How n ladders of c active columns share an available width. */
export function fitLadders(available: number, runnerCount: number, activeColumns: number): LadderFit {
  const n = laddersOf(runnerCount);
  const columns = Math.max(activeColumns || DEFAULT_ACTIVE_COLUMNS, 1);
  const per = Math.max(available - gaps(n), 0) / n;
  const minimap = Math.min(MINIMAP_MAX_WIDTH, Math.max(Math.floor(per), 0));
  const cell = Math.max(Math.floor(Math.max(per - minimap, 0) / columns), 0);
  const content = cell * columns;
  return { runnerWidth: content + minimap, cellWidth: cell, contentWidth: content, minimapWidth: minimap, totalRunnerGap: gaps(n) };
}
