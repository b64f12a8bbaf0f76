import type { LadderPalette } from '../../../palette';
import type { LadderColumn, LadderColumnKey } from '../model/ladderColumns';
import { markColumns } from '../model/ladderColumns';
import { visibleRowRange } from '../model/ladderCentre';
import { priceKey, type LadderRow } from '../model/ladderRows';
import type { CountdownMark, QueueMark, UnmatchedMark } from '../model/priceMarks';
import type { TradeFlash } from '../model/tradeFlashes';
import { columnFonts, createPen, createRecorder, gridLineWidth, type CellPen, type ColumnFonts } from './cellText';
import type { ColumnType } from './ladderFonts';
import { fontSizeForRow } from './ladderFonts';
import { blendedColour, contrastOver } from './paintCaches';
import { pnlText } from './formatPnL';
import { bandKey, forgetTileRows, rowRepaintExact, sameValues, type RowSource, type ShownTile } from './tileRows';

export interface LadderPaintInputs {
  readonly rows: readonly LadderRow[];
  readonly columns: readonly LadderColumn[];
  readonly rowHeight: number;
  /** The content offset of the band's top. */
  readonly scrollTop: number;
  readonly viewportWidth: number;
  /** The band's height. */
  readonly viewportHeight: number;
  /** The part of the content on screen, when only its rows (and two more each side) need drawing. */
  readonly visibleTop?: number;
  readonly visibleHeight?: number;
  readonly theme: LadderPalette;
  readonly formatPrice: (price: number) => string;
  readonly formatDepth: (amount: number) => string;
  readonly showBetsOnOddCell: boolean;
  readonly unmatchedByPrice: ReadonlyMap<string, UnmatchedMark>;
  readonly pendingByPrice: ReadonlyMap<string, string>;
  readonly countdownByPrice: ReadonlyMap<string, CountdownMark>;
  readonly tradedFlashByPrice: ReadonlyMap<string, TradeFlash>;
  readonly piqByPrice: ReadonlyMap<string, QueueMark>;
  readonly history: readonly { readonly value: number }[];
  readonly tallestTraded: number;
  readonly highlightFirst3: boolean;
  readonly centeredTradedVolume: boolean;
  readonly pnlPercentMode: boolean;
  readonly pnlDivisor: number;
  readonly marketStatus: string;
  readonly fontFamily: string;
  readonly columnType: (key: LadderColumnKey) => ColumnType;
  readonly columnBold: (key: LadderColumnKey) => boolean;
  readonly gridWeight: unknown;
  readonly flashOn: boolean;
  readonly flashOpacity: number;
  readonly dataCells: boolean;
  readonly depthMax: { readonly lay: number; readonly back: number };
}

export const HISTORY_BARS = 50;
const SUSPENDED_FILL = '#F87171';
const SECONDARY_COUNTDOWN_FILL = '#C084FC';
const SECONDARY_COUNTDOWN_TEXT = '#1C1917';
const HIST_DOWN = '#4ADE80';
const HIST_UP = '#F87171';

interface SideStyle {
  readonly fill: string | null;
  readonly alpha: number;
  readonly bold: boolean;
}

export function sideCellStyle(row: LadderRow, side: 'lay' | 'back', highlightFirst3: boolean, theme: LadderPalette): SideStyle {
  const first3 = side === 'lay' ? row.isFirst3Lay : row.isFirst3Back;
  const money = side === 'lay' ? row.hasLay : row.hasBack;
  const inside = side === 'lay' ? row.isInsideLay : row.isInsideBack;
  const cell = side === 'lay' ? theme.layCell : theme.backCell;
  if (highlightFirst3) return { fill: cell, alpha: first3 ? 1 : 0.6, bold: first3 };
  if (inside && money) return { fill: cell, alpha: 1, bold: false };
  if (inside) return { fill: side === 'lay' ? theme.layEmpty : theme.backEmpty, alpha: theme.emptyIsAlpha ? 0.5 : 1, bold: false };
  return { fill: null, alpha: 1, bold: false };
}

/** The diagonal split's stop: fixed in the traded column, keeping the number clear in the centre one. */
export function unmatchedStop(column: 'center' | 'traded', width: number, height: number): number {
  if (column === 'traded') return 0.8;
  const length = diagonalLength(width, height);
  return Math.min(1, Math.max(0, Math.min(38 / length, 1 - 5.5 / length)));
}
const SIN_315 = Math.sin((315 * Math.PI) / 180);
const COS_315 = Math.cos((315 * Math.PI) / 180);
const diagonalLength = (w: number, h: number) => Math.abs(w * SIN_315) + Math.abs(h * COS_315);

interface Cell {
  readonly x: number;
  readonly y: number;
  readonly w: number;
  readonly h: number;
}

const fillCell = (pen: CellPen, cell: Cell, colour: string) => pen.box(cell.x, cell.y, cell.w, cell.h, colour);

function paintUnmatched(pen: CellPen, cell: Cell, mark: UnmatchedMark, column: 'center' | 'traded', theme: LadderPalette, fonts: ColumnFonts) {
  if (mark.side) {
    const length = diagonalLength(cell.w, cell.h);
    const cx = cell.x + cell.w / 2;
    const cy = cell.y + cell.h / 2;
    const dx = SIN_315 * (length / 2);
    const dy = -COS_315 * (length / 2);
    const sideColour = mark.side === 'back' ? theme.sideBackHex : theme.sideLayHex;
    pen.split(cell.x, cell.y, cell.w, cell.h, [cx - dx, cy - dy, cx + dx, cy + dy], unmatchedStop(column, cell.w, cell.h), theme.unmatchedHex, sideColour);
  } else {
    fillCell(pen, cell, theme.unmatchedHex);
  }
  pen.text(String(mark.sum), cell.x, cell.y, cell.w, cell.h, fonts.bold, theme.unmatchedText);
}

function paintCountdown(pen: CellPen, cell: Cell, mark: CountdownMark, theme: LadderPalette, fonts: ColumnFonts) {
  const fill = mark.kind === 'primary' ? theme.countdownBg : SECONDARY_COUNTDOWN_FILL;
  const text = mark.kind === 'primary' ? contrastOver(fill, fill, 1) : SECONDARY_COUNTDOWN_TEXT;
  fillCell(pen, cell, fill);
  pen.text(String(mark.value), cell.x, cell.y, cell.w, cell.h, fonts.bold, text);
}

/** What every row of one paint shares, worked out once. */
interface RowSetting {
  readonly input: LadderPaintInputs;
  readonly marks: ReturnType<typeof markColumns>;
  readonly centre: LadderColumn | undefined;
  readonly fontsOf: readonly ColumnFonts[];
  readonly boldOf: readonly boolean[];
  readonly history: readonly { readonly value: number }[];
  readonly historyAt: ReadonlyMap<string, number[]>;
  readonly closed: boolean;
}

function rowSetting(input: LadderPaintInputs): RowSetting {
  const { columns } = input;
  const baseSize = fontSizeForRow(input.rowHeight);
  const historyAt = new Map<string, number[]>();
  const history = input.history.slice(0, HISTORY_BARS);
  history.forEach((entry, index) => {
    const key = priceKey(entry.value);
    const list = historyAt.get(key);
    if (list) list.push(index);
    else historyAt.set(key, [index]);
  });
  return {
    input,
    marks: markColumns(columns.map((column) => column.key), input.showBetsOnOddCell),
    centre: columns.find((column) => column.key === 'center'),
    fontsOf: columns.map((column) => {
      const type = input.columnType(column.key);
      return columnFonts(type.family, type.size, baseSize);
    }),
    boldOf: columns.map((column) => input.columnBold(column.key)),
    history,
    historyAt,
    closed: ['CLOSED', 'SUSPENDED'].includes(String(input.marketStatus).toUpperCase()),
  };
}

const rowTop = (input: LadderPaintInputs, index: number) => Math.round(index * input.rowHeight - input.scrollTop);

/** Every cell of one row. */
function paintRow(pen: CellPen, setting: RowSetting, index: number) {
  const { input, marks, centre, fontsOf, boldOf, history, historyAt, closed } = setting;
  const { columns, rowHeight, theme } = input;
  const row = input.rows[index] as LadderRow;
  const y = rowTop(input, index);
  const key = priceKey(row.price);
  for (let c = 0; c < columns.length; c++) {
    const column = columns[c] as LadderColumn;
    const fonts = fontsOf[c] as ColumnFonts;
    const bold = boldOf[c] as boolean;
    const cell: Cell = { x: column.x, y, w: column.width, h: rowHeight };
    if (fonts.clip) pen.clip(cell.x, cell.y, cell.w, cell.h);
    switch (column.key) {
      case 'lay':
      case 'back':
        paintSide(pen, input, row, key, column, cell, fonts, bold, centre);
        break;
      case 'pnl':
        if (row.pnl !== null && Math.round(row.pnl * 100) !== 0) {
          const text = pnlText(row.pnl, input.pnlPercentMode, input.pnlDivisor);
          pen.text(text, cell.x, cell.y, cell.w, cell.h, bold ? fonts.bold : fonts.normal, row.pnl > 0 ? theme.pnlPos : theme.pnlNeg);
        }
        break;
      case 'history': {
        const hits = historyAt.get(key);
        if (!hits) break;
        const right = column.x + column.width;
        for (const at of hits) {
          const x = right - (1 + 2 * at) - 2;
          if (x < column.x) break;
          const older = history[at + 1];
          const colour = !older || older.value === row.price ? theme.histNeutral
            : older.value > row.price ? theme.histDownHex || HIST_DOWN : theme.histUpHex || HIST_UP;
          pen.box(x, y + 1, 2, rowHeight - 2, colour);
        }
        break;
      }
      case 'center': {
        const countdown = marks.countdowns === 'center' ? input.countdownByPrice.get(key) : undefined;
        const unmatched = marks.bets === 'center' ? input.unmatchedByPrice.get(key) : undefined;
        const trigger = marks.bets === 'center' ? input.pendingByPrice.get(key) : undefined;
        if (countdown) paintCountdown(pen, cell, countdown, theme, fonts);
        else if (unmatched) paintUnmatched(pen, cell, unmatched, 'center', theme, fonts);
        else if (trigger) fillCell(pen, cell, trigger);
        else {
          const fill = row.isLastTraded ? theme.lastTradedBg : closed ? SUSPENDED_FILL : theme.centerBg;
          const text = row.isLastTraded ? theme.lastTradedText : closed ? contrastOver(SUSPENDED_FILL, SUSPENDED_FILL, 1) : theme.centerText;
          fillCell(pen, cell, fill);
          pen.text(input.formatPrice(row.price), cell.x, cell.y, cell.w, cell.h, bold ? fonts.bold : fonts.normal, text);
        }
        break;
      }
      case 'traded': {
        const unmatched = marks.bets === 'traded' ? input.unmatchedByPrice.get(key) : undefined;
        const trigger = marks.bets === 'traded' ? input.pendingByPrice.get(key) : undefined;
        const countdown = marks.countdowns === 'traded' ? input.countdownByPrice.get(key) : undefined;
        const flash = input.flashOn && !input.centeredTradedVolume ? input.tradedFlashByPrice.get(key) : undefined;
        if (unmatched) paintUnmatched(pen, cell, unmatched, 'traded', theme, fonts);
        else if (trigger) fillCell(pen, cell, trigger);
        else if (countdown && countdown.kind === 'primary') paintCountdown(pen, cell, countdown, theme, fonts);
        else if (flash) {
          fillCell(pen, cell, blendedColour(theme.tradedFlash, theme.bg, input.flashOpacity));
          pen.text(flash.delta, cell.x, cell.y, cell.w, cell.h, bold ? fonts.bold : fonts.normal, theme.tradedFlashText);
        } else {
          const ratio = input.tallestTraded > 0 ? Math.min(1, row.traded / input.tallestTraded) : 0;
          if (ratio > 0) pen.box(cell.x, cell.y, cell.w * ratio, cell.h, theme.tradedBar);
          if (row.traded > 0) pen.text(input.formatDepth(row.traded), cell.x, cell.y, cell.w, cell.h, bold ? fonts.bold : fonts.normal, theme.text);
        }
        break;
      }
    }
    if (fonts.clip) pen.unclip();
  }
}

/** The cell borders of rows [from, to), in one stroke. */
function strokeGrid(ctx: CanvasRenderingContext2D, input: LadderPaintInputs, lineWidth: number, from: number, to: number) {
  ctx.lineWidth = lineWidth;
  ctx.strokeStyle = input.theme.cellBorder;
  ctx.beginPath();
  for (let index = from; index < to; index++) {
    const y = rowTop(input, index);
    for (const column of input.columns) if (column.key !== 'history') ctx.rect(column.x + 0.5, y + 0.5, column.width - 1, input.rowHeight - 1);
  }
  ctx.stroke();
}

/** Rows [from, to) drawn afresh within their own strip: the strip cleared, the cells, then the borders,
 * with those of the rows either side where lines wider than a pixel reach across. */
function paintStrip(ctx: CanvasRenderingContext2D, setting: RowSetting, lineWidth: number, from: number, to: number, clear: boolean) {
  const { input } = setting;
  const pen = createPen(ctx);
  const top = rowTop(input, from);
  const height = rowTop(input, to - 1) + input.rowHeight - top;
  const spills = lineWidth > 1;
  ctx.save();
  try {
    if (clear || spills) {
      ctx.beginPath();
      ctx.rect(0, top, input.viewportWidth, height);
      ctx.clip();
    }
    if (clear) {
      ctx.clearRect(0, top, input.viewportWidth, height);
      pen.box(0, top, input.viewportWidth, height, input.theme.bg);
    }
    for (let index = from; index < to; index++) paintRow(pen, setting, index);
    if (lineWidth > 0) strokeGrid(ctx, input, lineWidth, spills ? Math.max(0, from - 1) : from, spills ? Math.min(input.rows.length, to + 1) : to);
  } finally {
    ctx.restore();
  }
}

/** Every input a row's drawing reads besides its row object and the marks at its price. */
const sharedInputs = (input: LadderPaintInputs, closed: boolean): readonly unknown[] => [
  input.columns, input.rowHeight, input.theme, input.formatPrice, input.formatDepth, input.showBetsOnOddCell, input.history,
  input.tallestTraded, input.highlightFirst3, input.centeredTradedVolume, input.pnlPercentMode, input.pnlDivisor, closed,
  input.fontFamily, input.columnType, input.columnBold, input.gridWeight, input.flashOn, input.flashOpacity, input.dataCells,
  input.depthMax.lay, input.depthMax.back,
];

function rowSource(input: LadderPaintInputs, index: number): RowSource {
  const row = input.rows[index] as LadderRow;
  const key = priceKey(row.price);
  const unmatched = input.unmatchedByPrice.get(key);
  const pending = input.pendingByPrice.get(key);
  const countdown = input.countdownByPrice.get(key);
  const queue = input.piqByPrice.get(key);
  const marks = unmatched || pending !== undefined || countdown || queue
    ? `${unmatched?.sum}|${unmatched?.side}|${pending}|${countdown?.value}|${countdown?.kind}|${queue?.lay}|${queue?.back}`
    : '';
  return { row, marks, flash: input.tradedFlashByPrice.get(key) };
}

const sameSource = (a: RowSource | undefined, b: RowSource) => a !== undefined && a.row === b.row && a.marks === b.marks && a.flash === b.flash;

/** Draws the band [scrollTop, scrollTop + viewportHeight) of the content; the context's origin is the
 * band's top. With `shown`, what the canvas shows already, only the rows whose drawing changed are
 * drawn again. Answers the rows in view and how many were drawn. */
export function paintLadder(ctx: CanvasRenderingContext2D, input: LadderPaintInputs, shown?: ShownTile | null): { start: number; end: number; drawn: number } {
  const { rows, rowHeight, scrollTop, viewportWidth, viewportHeight, theme } = input;
  const band = visibleRowRange({ scrollTop, viewportHeight, rowHeight, totalRows: rows.length, overscan: 0 });
  const seen = input.visibleTop === undefined || input.visibleHeight === undefined ? band
    : visibleRowRange({ scrollTop: input.visibleTop, viewportHeight: input.visibleHeight, rowHeight, totalRows: rows.length });
  const start = Math.max(band.start, seen.start);
  const end = Math.min(band.end, seen.end);
  const lineWidth = gridLineWidth(rowHeight, input.gridWeight);
  const key = bandKey(input, lineWidth, ctx.canvas);
  const memory = shown && rowRepaintExact(rowHeight, scrollTop, shown.scale) ? shown.rows : null;
  if (!memory || memory.key !== key) {
    if (shown) forgetTileRows(shown.rows);
    ctx.clearRect(0, 0, viewportWidth, viewportHeight);
    ctx.fillStyle = theme.bg;
    ctx.fillRect(0, 0, viewportWidth, viewportHeight);
    if (end <= start) return { start, end: start, drawn: 0 };
    ctx.textAlign = 'center';
    ctx.textBaseline = 'alphabetic';
    const setting = rowSetting(input);
    paintStrip(ctx, setting, lineWidth, start, end, false);
    if (memory) {
      const recorder = createRecorder();
      for (let index = start; index < end; index++) {
        paintRow(recorder.pen, setting, index);
        memory.rows.set(index, recorder.take());
        memory.sources.set(index, rowSource(input, index));
      }
      memory.shared = sharedInputs(input, setting.closed);
      memory.key = key;
    }
    return { start, end, drawn: end - start };
  }
  if (end <= start) return { start, end: start, drawn: 0 };
  ctx.textAlign = 'center';
  ctx.textBaseline = 'alphabetic';
  const setting = rowSetting(input);
  const recorder = createRecorder();
  const calls: string[] = [];
  // A row made from the same row object, marks and shared inputs as the one shown draws the same calls.
  const shared = sharedInputs(input, setting.closed);
  const sameShared = sameValues(memory.shared, shared);
  // Rows out of view keep what they were made from only while the shared inputs hold.
  if (!sameShared) memory.sources.clear();
  memory.shared = shared;
  for (let index = start; index < end; index++) {
    const source = rowSource(input, index);
    const shownCalls = memory.rows.get(index);
    if (sameShared && shownCalls !== undefined && sameSource(memory.sources.get(index), source)) {
      calls.push(shownCalls);
      continue;
    }
    memory.sources.set(index, source);
    paintRow(recorder.pen, setting, index);
    calls.push(recorder.take());
  }
  let drawn = 0;
  for (let from = start; from < end;) {
    if (memory.rows.get(from) === calls[from - start]) {
      from += 1;
      continue;
    }
    let to = from + 1;
    while (to < end && memory.rows.get(to) !== calls[to - start]) to += 1;
    for (let index = from; index < to; index++) memory.rows.delete(index);
    paintStrip(ctx, setting, lineWidth, from, to, true);
    for (let index = from; index < to; index++) memory.rows.set(index, calls[index - start] as string);
    drawn += to - from;
    from = to;
  }
  return { start, end, drawn };
}

function paintSide(
  pen: CellPen, input: LadderPaintInputs, row: LadderRow, key: string, column: LadderColumn, cell: Cell,
  fonts: ColumnFonts, bold: boolean, centre: LadderColumn | undefined,
) {
  const { theme } = input;
  const side = column.key as 'lay' | 'back';
  const style = sideCellStyle(row, side, input.highlightFirst3, theme);
  const amount = side === 'lay' ? row.lay : row.back;
  const first3 = side === 'lay' ? row.isFirst3Lay : row.isFirst3Back;
  const flash = input.flashOn && input.centeredTradedVolume ? input.tradedFlashByPrice.get(key) : undefined;
  const flashHere = flash !== undefined && flash.side === side;
  const queue = input.piqByPrice.get(key)?.[side] ?? '';
  const amountFont = input.highlightFirst3 && first3 ? fonts.extraBold : style.bold || bold ? fonts.bold : fonts.normal;
  if (input.dataCells && !flashHere) {
    const base = side === 'lay' ? theme.layBase : theme.backBase;
    const alpha = input.highlightFirst3 && !first3 ? 0.6 : style.alpha;
    if (amount > 0) {
      const max = input.depthMax[side];
      const ratio = max > 0 ? Math.min(1, Math.sqrt(amount / max)) : 0;
      const bar = Math.round(cell.w * ratio);
      const leftOfCentre = centre !== undefined && column.x < centre.x;
      fillCell(pen, cell, blendedColour(base, theme.bg, alpha));
      pen.box(leftOfCentre ? cell.x + cell.w - bar : cell.x, cell.y, bar, cell.h, blendedColour(side === 'lay' ? theme.layBar : theme.backBar, theme.bg, alpha));
      const text = queue || input.formatDepth(amount);
      pen.text(text, cell.x, cell.y, cell.w, cell.h, queue ? fonts.small : amountFont, side === 'lay' ? theme.layCellText : theme.backCellText);
    } else if (style.fill) {
      fillCell(pen, cell, blendedColour(base, theme.bg, style.alpha));
    }
    return;
  }
  const under = style.fill ? blendedColour(style.fill, theme.bg, style.alpha) : theme.bg;
  if (style.fill) fillCell(pen, cell, under);
  if (flashHere) {
    fillCell(pen, cell, blendedColour(theme.tradedFlash, under, input.flashOpacity));
    pen.text(flash.delta, cell.x, cell.y, cell.w, cell.h, style.bold || bold ? fonts.bold : fonts.normal, theme.tradedFlashText);
    return;
  }
  const colour = style.fill ? contrastOver(style.fill, theme.bg, style.alpha) : theme.text;
  if (queue) pen.text(queue, cell.x, cell.y, cell.w, cell.h, fonts.small, colour);
  else if (amount > 0) pen.text(input.formatDepth(amount), cell.x, cell.y, cell.w, cell.h, amountFont, colour);
}
