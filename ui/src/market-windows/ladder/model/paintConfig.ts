import { resolveLadderPalette, type LadderPalette, type LadderSettings } from '../../../palette';
import { createTicks, type OddsType } from '../../../market-data';
import { columnFontFamilies, fontSizeForRow, getLadderFontStack, type ColumnType } from '../paint/ladderFonts';
import { depthFormatter } from './depthFormat';
import { layoutColumnWidths, type LadderColumn, type LadderColumnKey } from './ladderColumns';
import { ladderCellWidth, readLadderLayout, type LadderLayout, type LadderSettingsTree } from './ladderLayout';
import { ladderPrices } from './ladderPrices';

type Group = Readonly<Record<string, unknown>>;
const group = (value: unknown): Group => (value && typeof value === 'object' ? (value as Group) : {});

/** Everything a paint needs from the settings, worked out once per settings change. */
export interface LadderPaintConfig {
  readonly layout: LadderLayout;
  readonly prices: readonly number[];
  readonly columns: readonly LadderColumn[];
  readonly width: number;
  readonly theme: LadderPalette;
  readonly fontFamily: string;
  readonly columnType: (key: LadderColumnKey) => ColumnType;
  readonly columnBold: (key: LadderColumnKey) => boolean;
  readonly formatPrice: (price: number) => string;
  readonly formatDepth: (amount: number) => string;
  readonly highlightFirst3: boolean;
  readonly pnlInPercentage: boolean;
  readonly gridWeight: unknown;
  readonly flashOn: boolean;
  readonly flashOpacity: number;
  readonly dataCells: boolean;
  readonly fontIds: readonly unknown[];
}

const ticks = createTicks();
const ODDS_TYPES = new Set(['decimal', 'fractional', 'percentage', 'american']);

export function ladderPaintConfig(settings: LadderSettingsTree | null | undefined, { undocked, cellWidthOverride }: {
  undocked: boolean; cellWidthOverride?: number | null;
}): LadderPaintConfig {
  const layout = readLadderLayout(settings);
  const m = group(settings?.marketGlobal);
  const c = group(settings?.ladderColumns);
  const g = group(settings?.global);
  const cellWidth = ladderCellWidth(layout, undocked, cellWidthOverride);
  const columns = layoutColumnWidths(layout.columns, cellWidth, layout.weights);
  const fontFamily = getLadderFontStack(m.ladderFont);
  const base = { family: fontFamily, size: fontSizeForRow(layout.rowHeight) };
  const types = columnFontFamilies(group(c.font), group(c.fontSize), base);
  const bolds = group(c.bold);
  const boldCells = m.boldLadderCells === true;
  const oddsType = typeof g.oddsDisplayType === 'string' && ODDS_TYPES.has(g.oddsDisplayType) ? (g.oddsDisplayType as OddsType) : 'decimal';
  const priceTexts = new Map<number, string>();
  const opacity = Number(m.flashOpacity);
  return {
    layout,
    prices: ladderPrices(layout.invertedValues),
    columns,
    width: columns.reduce((sum, column) => sum + column.width, 0),
    theme: resolveLadderPalette(settings as LadderSettings),
    fontFamily,
    columnType: types,
    columnBold: (key) => (typeof bolds[key] === 'boolean' ? (bolds[key] as boolean) : boldCells),
    formatPrice: (price) => {
      let text = priceTexts.get(price);
      if (text === undefined) {
        text = String(ticks.displayOddsWithType(price, oddsType) ?? '');
        priceTexts.set(price, text);
      }
      return text;
    },
    formatDepth: depthFormatter(layout.shortenNumbers),
    highlightFirst3: m.justHighlight3BestPrices === true,
    pnlInPercentage: m.pnlInPercentage === true,
    gridWeight: m.ladderGridWeight,
    flashOn: m.flashMatchedValues !== false && m.flashMatchedValues !== 'none',
    flashOpacity: Number.isFinite(opacity) ? Math.min(1, Math.max(0, opacity)) : 1,
    dataCells: m.dataCellColouring === true,
    fontIds: [m.ladderFont, ...Object.values(group(c.font))],
  };
}
