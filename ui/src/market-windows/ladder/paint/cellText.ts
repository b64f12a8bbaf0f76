import { fontPixelSize } from './paintCaches';

/** What a ladder row draws: cell fills, texts, split cells and clips. The canvas pen draws them;
 * a recorder writes them down, so a row whose drawing is unchanged need not be drawn again. */
export interface CellPen {
  box(x: number, y: number, width: number, height: number, colour: string): void;
  /** Centred text with its alphabetic baseline 0.375 × the font size below the cell's middle. */
  text(text: string, x: number, y: number, width: number, height: number, font: string, colour: string): void;
  /** A cell filled along the line (x0, y0)–(x1, y1): `first` up to `stop`, `second` after it. */
  split(x: number, y: number, width: number, height: number, line: readonly [number, number, number, number], stop: number, first: string, second: string): void;
  clip(x: number, y: number, width: number, height: number): void;
  unclip(): void;
}

/** A context's fill and font, set only when they change: reading `font` back or setting an unchanged
 * style makes the canvas parse it again. `forget` after drawing on the context past the pen. */
export interface Pen extends CellPen {
  readonly ctx: CanvasRenderingContext2D;
  fill(colour: string): void;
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
    box(x, y, width, height, colour) {
      pen.fill(colour);
      ctx.fillRect(x, y, width, height);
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
    split(x, y, width, height, [x0, y0, x1, y1], stop, first, second) {
      const gradient = ctx.createLinearGradient(x0, y0, x1, y1);
      gradient.addColorStop(0, first);
      gradient.addColorStop(stop, first);
      gradient.addColorStop(stop, second);
      gradient.addColorStop(1, second);
      ctx.fillStyle = gradient;
      fill = null;
      ctx.fillRect(x, y, width, height);
    },
    clip(x, y, width, height) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, width, height);
      ctx.clip();
    },
    unclip() {
      ctx.restore();
      pen.forget();
    },
    forget() {
      fill = null;
      font = null;
    },
  };
  return pen;
}

// Texts carry their length, so no two different call lists write down the same.
const str = (text: string) => `${text.length}:${text}`;

/** A pen that draws nothing and writes each call down; `take` answers the calls since the last take. */
export function createRecorder(): { readonly pen: CellPen; take(): string } {
  let calls = '';
  return {
    pen: {
      box(x, y, width, height, colour) {
        calls += `b${x},${y},${width},${height},${str(colour)}`;
      },
      text(text, x, y, width, height, font, colour) {
        if (text !== '') calls += `t${x},${y},${width},${height},${str(font)}${str(colour)}${str(text)}`;
      },
      split(x, y, width, height, line, stop, first, second) {
        calls += `s${x},${y},${width},${height},${line.join(',')},${stop},${str(first)}${str(second)}`;
      },
      clip(x, y, width, height) {
        calls += `c${x},${y},${width},${height};`;
      },
      unclip() {
        calls += 'u;';
      },
    },
    take() {
      const taken = calls;
      calls = '';
      return taken;
    },
  };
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
