import { fontPixelSize } from './paintCaches';

/** A context's fill and font, set only when they change: reading `font` back or setting an unchanged
 * style makes the canvas parse it again. `forget` after a gradient fill or a restore. */
export interface Pen {
  readonly ctx: CanvasRenderingContext2D;
  fill(colour: string): void;
  /** Centred text with its alphabetic baseline 0.375 × the font size below the cell's middle. */
  text(text: string, x: number, y: number, width: number, height: number, font: string, colour: string): void;
  forget(): void;
}

export function createPen(ctx: CanvasRenderingContext2D): Pen {
  let fill: string | null = null;
  let font: string | null = null;
  const pen: Pen = {
    ctx,
    fill(colour) {
      if (colour === fill) return;
      ctx.fillStyle = colour;
      fill = colour;
    },
    text(text, x, y, width, height, cellFont, colour) {
      if (text === '') return;
      if (cellFont !== font) {
        ctx.font = cellFont;
        font = cellFont;
      }
      pen.fill(colour);
      ctx.fillText(text, x + width / 2, y + height / 2 + 0.375 * fontPixelSize(cellFont));
    },
    forget() {
      fill = null;
      font = null;
    },
  };
  return pen;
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
