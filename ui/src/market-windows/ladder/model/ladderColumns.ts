import type { LadderRow } from './ladderRows';

export const LADDER_COLUMN_KEYS = ['history', 'pnl', 'lay', 'center', 'back', 'traded'] as const;
export type LadderColumnKey = (typeof LADDER_COLUMN_KEYS)[number];
export const LADDER_MIN_COLUMN_WIDTH = 18;
const WEIGHT_MIN = 0.4;
const WEIGHT_MAX = 3;

export interface LadderColumn {
  readonly key: LadderColumnKey;
  readonly x: number;
  readonly width: number;
}

export type ColumnWeights = Readonly<Partial<Record<string, number>>>;

const isColumnKey = (key: unknown): key is LadderColumnKey => (LADDER_COLUMN_KEYS as readonly unknown[]).includes(key);

/** The active columns in their order; unknown keys are dropped and an empty list means all six. */
export function activeLadderColumns(active: unknown): LadderColumnKey[] {
  const keys = Array.isArray(active) ? active.filter(isColumnKey) : [];
  const unique = [...new Set(keys)];
  return unique.length > 0 ? unique : [...LADDER_COLUMN_KEYS];
}

/** Weights clamped to the ladder's limits; nothing when none differs from 1. */
export function sanitizeColumnWidths(weights: unknown): ColumnWeights | undefined {
  if (!weights || typeof weights !== 'object') return undefined;
  const result: Record<string, number> = {};
  let differs = false;
  for (const [key, value] of Object.entries(weights as Record<string, unknown>)) {
    if (typeof value !== 'number' || !Number.isFinite(value) || value <= 0) continue;
    const weight = Math.min(WEIGHT_MAX, Math.max(WEIGHT_MIN, value));
    result[key] = weight;
    if (weight !== 1) differs = true;
  }
  return differs ? result : undefined;
}

const weightOf = (weights: ColumnWeights, key: string) => {
  const value = weights[key];
  return typeof value === 'number' && Number.isFinite(value) ? value : 1;
};

export function layoutColumnWidths(keys: readonly LadderColumnKey[], cellWidth: number, weights?: ColumnWeights | null): LadderColumn[] {
  const n = keys.length;
  if (n === 0) return [];
  const weighted = weights && keys.some((key) => weightOf(weights, key) !== 1);
  if (!weighted) return keys.map((key, i) => ({ key, x: i * cellWidth, width: cellWidth }));
  const total = n * cellWidth;
  const floor = Math.min(LADDER_MIN_COLUMN_WIDTH, Math.floor(total / n));
  const sum = keys.reduce((acc, key) => acc + weightOf(weights, key), 0);
  const widths = keys.map((key) => Math.max(floor, Math.round((total * weightOf(weights, key)) / sum)));
  let rest = total - widths.reduce((acc, width) => acc + width, 0);
  for (let pass = 0; pass <= n && rest !== 0; pass++) {
    let pick = -1;
    for (let i = 0; i < n; i++) {
      const width = widths[i] as number;
      if (rest < 0 && width <= floor) continue;
      if (pick < 0 || width > (widths[pick] as number)) pick = i;
    }
    if (pick < 0) break;
    if (rest > 0) {
      widths[pick] = (widths[pick] as number) + rest;
      rest = 0;
    } else {
      const give = Math.min(-rest, (widths[pick] as number) - floor);
      widths[pick] = (widths[pick] as number) - give;
      rest += give;
    }
  }
  let x = 0;
  return keys.map((key, i) => {
    const column = { key, x, width: widths[i] as number };
    x += column.width;
    return column;
  });
}

export const columnsRight = (columns: readonly LadderColumn[]) => {
  const last = columns[columns.length - 1];
  return last ? last.x + last.width : 0;
};

export interface LadderHit {
  readonly rowIndex: number;
  readonly price: number;
  readonly columnKey: LadderColumnKey;
  readonly side: 'lay' | 'back' | null;
}

export function hitTestLadder({ x, y, scrollTop, rowHeight, columns, rows }: {
  x: number; y: number; scrollTop: number; rowHeight: number; columns: readonly LadderColumn[]; rows: readonly Pick<LadderRow, 'price'>[];
}): LadderHit | null {
  if (!(rowHeight > 0)) return null;
  const rowIndex = Math.floor((y + scrollTop) / rowHeight);
  const row = rows[rowIndex];
  if (rowIndex < 0 || !row) return null;
  const column = columns.find((entry) => x >= entry.x && x < entry.x + entry.width);
  if (!column) return null;
  const side = column.key === 'lay' || column.key === 'back' ? column.key : null;
  return { rowIndex, price: row.price, columnKey: column.key, side };
}

export interface MarkColumns {
  /** Where own unmatched bets and triggers are drawn. */
  readonly bets: 'center' | 'traded';
  /** Where bet-delay countdowns are drawn. */
  readonly countdowns: 'center' | 'traded';
}

export function markColumns(keys: readonly LadderColumnKey[], showBetsOnOddCell: boolean): MarkColumns {
  const hasTraded = keys.includes('traded');
  const bets = showBetsOnOddCell || !hasTraded ? 'center' : 'traded';
  return { bets, countdowns: bets === 'center' && hasTraded ? 'traded' : 'center' };
}
