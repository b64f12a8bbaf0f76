import { ladderColumnWidth } from '../../windowWidths';
import { activeLadderColumns, sanitizeColumnWidths, type ColumnWeights, type LadderColumnKey } from './ladderColumns';

export const DEFAULT_ROW_HEIGHT = 20;
export const DEFAULT_MINIMAP_WIDTH = 8;

type Group = Readonly<Record<string, unknown>>;
export interface LadderSettingsTree {
  readonly global?: Group | null;
  readonly marketGlobal?: Group | null;
  readonly ladderColumns?: Group | null;
  readonly [key: string]: unknown;
}

const group = (value: unknown): Group => (value && typeof value === 'object' ? (value as Group) : {});
const flag = (value: unknown, fallback: boolean) => (typeof value === 'boolean' ? value : fallback);

/** Row height in CSS px; a missing, zero or unusable value counts as the default. */
export function ladderRowHeight(value: unknown): number {
  const n = Number(value);
  return Number.isFinite(n) && n > 0 ? n : DEFAULT_ROW_HEIGHT;
}

/** The settings the model reads, each clamped to what the ladder can draw. */
export interface LadderLayout {
  readonly rowHeight: number;
  readonly invertedValues: boolean;
  readonly invertedColours: boolean;
  readonly rowWidth: unknown;
  readonly columns: LadderColumnKey[];
  readonly weights: ColumnWeights | undefined;
  readonly showBetsOnOddCell: boolean;
  readonly showQueuePosition: boolean;
  readonly shortenNumbers: boolean;
  readonly centeredTradedVolume: boolean;
  readonly tradingSharkMode: boolean;
  readonly referenceStake: { readonly on: boolean; readonly value: number };
  readonly includeExchangeCommission: boolean;
  readonly betCommission: number;
}

export function readLadderLayout(settings: LadderSettingsTree | null | undefined): LadderLayout {
  const m = group(settings?.marketGlobal);
  const g = group(settings?.global);
  const c = group(settings?.ladderColumns);
  const reference = group(m.referenceStake);
  const commission = Number(g.betCommission);
  return {
    rowHeight: ladderRowHeight(m.ladderRowHeight),
    invertedValues: m.invertedValuesInLadder === true,
    invertedColours: m.invertedColorsInLadder === true,
    rowWidth: m.ladderRowWidth ?? 3,
    columns: activeLadderColumns(c.active),
    weights: sanitizeColumnWidths(c.width),
    showBetsOnOddCell: flag(m.showBetsOnOddCell, true),
    showQueuePosition: m.showQueuePosition !== false,
    shortenNumbers: flag(m.shortenNumbers, true),
    centeredTradedVolume: flag(m.centeredTradedVolume, true),
    tradingSharkMode: flag(m.tradingSharkMode, true),
    referenceStake: { on: reference.on === true, value: Number(reference.value) || 10 },
    includeExchangeCommission: flag(g.includeExchangeCommission, true),
    betCommission: Number.isFinite(commission) ? commission : 0.05,
  };
}

/** One column's width: the caller's own when finite, else the window layout's for this row width. */
export function ladderCellWidth(layout: Pick<LadderLayout, 'rowWidth' | 'columns'>, undocked: boolean, override?: number | null): number {
  if (typeof override === 'number' && Number.isFinite(override)) return override;
  return ladderColumnWidth({ width: layout.rowWidth, activeColumns: layout.columns.length, includeUndockedExtra: undocked });
}
