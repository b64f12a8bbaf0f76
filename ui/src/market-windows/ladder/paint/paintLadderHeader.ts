import { contrastRatio, type LadderPalette } from '../../../palette';
import type { LadderColumn } from '../model/ladderColumns';
import { columnFonts, createPen, gridLineWidth } from './cellText';
import { fontSizeForRow } from './ladderFonts';

export interface LadderHeaderInputs {
  readonly columns: readonly LadderColumn[];
  readonly rowHeight: number;
  readonly viewportWidth: number;
  readonly theme: LadderPalette;
  readonly wom: { readonly lay?: number; readonly back?: number } | null | undefined;
  readonly lastPriceTraded: number | null;
  readonly tradedSum: number;
  readonly formatPrice: (price: number) => string;
  readonly formatDepth: (amount: number) => string;
  readonly pnlInPercentage: boolean;
  readonly currencySymbol?: string;
  readonly fontFamily: string;
  readonly gridWeight: unknown;
}

/** Of the text colour, black and white, the one whose lesser contrast against both backgrounds is highest. */
export function womTextColour(text: string, headerBg: string, womColour: string): string {
  let best = text;
  let bestScore = -1;
  for (const candidate of [text, '#000000', '#FFFFFF']) {
    const score = Math.min(contrastRatio(candidate, headerBg), contrastRatio(candidate, womColour));
    if (score > bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}

const clamp01 = (value: unknown) => {
  const n = Number(value);
  return Number.isFinite(n) ? Math.min(1, Math.max(0, n)) : 0;
};

export function paintLadderHeader(ctx: CanvasRenderingContext2D, input: LadderHeaderInputs): void {
  const { columns, rowHeight, viewportWidth, theme } = input;
  const pen = createPen(ctx);
  ctx.clearRect(0, 0, viewportWidth, rowHeight);
  pen.fill(theme.headerBg);
  ctx.fillRect(0, 0, viewportWidth, rowHeight);
  ctx.textAlign = 'center';
  ctx.textBaseline = 'alphabetic';
  const size = fontSizeForRow(rowHeight);
  const fonts = columnFonts(input.fontFamily, size, size);
  for (const column of columns) {
    const { x, width } = column;
    switch (column.key) {
      case 'pnl':
        pen.text(input.pnlInPercentage ? '%' : (input.currencySymbol ?? '£'), x, 0, width, rowHeight, fonts.normal, theme.text);
        break;
      case 'lay':
      case 'back': {
        const fraction = clamp01(input.wom?.[column.key]);
        const colour = column.key === 'lay' ? theme.layWom : theme.backWom;
        pen.fill(colour);
        ctx.fillRect(x, 0, width * fraction, rowHeight);
        pen.text(`${Math.round(fraction * 100)}%`, x, 0, width, rowHeight, fonts.normal, womTextColour(theme.text, theme.headerBg, colour));
        break;
      }
      case 'center':
        pen.fill(theme.centerBg);
        ctx.fillRect(x, 0, width, rowHeight);
        if (input.lastPriceTraded !== null) {
          pen.text(input.formatPrice(input.lastPriceTraded), x, 0, width, rowHeight, fonts.bold, theme.centerText);
        }
        break;
      case 'traded':
        if (input.tradedSum) pen.text(input.formatDepth(input.tradedSum), x, 0, width, rowHeight, fonts.bold, theme.text);
        break;
      default:
        break;
    }
  }
  const lineWidth = gridLineWidth(rowHeight, input.gridWeight);
  if (lineWidth > 0) {
    ctx.lineWidth = lineWidth;
    ctx.strokeStyle = theme.cellBorder;
    ctx.beginPath();
    for (const column of columns) if (column.key !== 'history') ctx.rect(column.x + 0.5, 0.5, column.width - 1, rowHeight - 1);
    ctx.stroke();
  }
}
