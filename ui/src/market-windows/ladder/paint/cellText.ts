import { fontPixelSize } from './paintCaches';

/** Centred text with its alphabetic baseline 0.375 × the font size below the cell's middle. */
export function drawCellText(ctx: CanvasRenderingContext2D, text: string, x: number, y: number, width: number, height: number, font: string, colour: string): void {
  if (text === '') return;
  if (ctx.font !== font) ctx.font = font;
  ctx.fillStyle = colour;
  ctx.fillText(text, x + width / 2, y + height / 2 + 0.375 * fontPixelSize(font));
}

export interface ColumnFonts {
  readonly normal: string;
  readonly bold: string;
  readonly extraBold: string;
  readonly small: string;
  /** The column's text may be taller than the base size and is clipped to its cell. */
  readonly clip: boolean;
}

const fontSets = new Map<string, ColumnFonts>();
export function columnFonts(family: string, size: number, baseSize: number): ColumnFonts {
  const key = `${size}|${family}|${baseSize}`;
  let found = fontSets.get(key);
  if (!found) {
    found = Object.freeze({
      normal: `${size}px ${family}`,
      bold: `bold ${size}px ${family}`,
      extraBold: `800 ${size}px ${family}`,
      small: `${Math.max(8, size - 2)}px ${family}`,
      clip: size > baseSize,
    });
    if (fontSets.size >= 64) fontSets.delete(fontSets.keys().next().value as string);
    fontSets.set(key, found);
  }
  return found;
}

/** Grid line width: none at weight 0, else at least half a pixel, scaled with the row height. */
export function gridLineWidth(rowHeight: number, weight: unknown): number {
  const w = typeof weight === 'number' && Number.isFinite(weight) && weight >= 0 ? Math.min(3, weight) : 1;
  return w === 0 ? 0 : Math.max(0.5, (rowHeight / 20) * w);
}
