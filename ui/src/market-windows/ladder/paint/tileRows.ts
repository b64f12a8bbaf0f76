import { fontSizeForRow } from './ladderFonts';

/** What one row was drawn from: its row object, the marks at its price written down, its flash. */
export interface RowSource {
  readonly row: unknown;
  readonly marks: string;
  readonly flash: unknown;
}

/** What a ladder's canvases show: the band the tile was drawn for, per row index the calls that drew
 * the row and what they were made from, the inputs every row shares, and what the header was drawn from. */
export interface TileRows {
  key: string;
  readonly rows: Map<number, string>;
  readonly sources: Map<number, RowSource>;
  shared: readonly unknown[] | null;
  header: readonly unknown[] | null;
}

/** A tile's rows and the device pixels per CSS pixel it is drawn at. */
export interface ShownTile {
  readonly rows: TileRows;
  readonly scale: number;
}

export const createTileRows = (): TileRows => ({ key: '', rows: new Map(), sources: new Map(), shared: null, header: null });

/** After the canvas was cleared or its glyphs may have changed: the next paint draws every row. */
export function forgetTileRows(tile: TileRows): void {
  tile.key = '';
  tile.rows.clear();
  tile.sources.clear();
  tile.shared = null;
  tile.header = null;
}

export const sameValues = (a: readonly unknown[] | null, b: readonly unknown[]) =>
  a !== null && a.length === b.length && a.every((value, i) => Object.is(value, b[i]));

/** Whether the header must be drawn for these inputs; notes them as drawn when so. */
export function headerChanged(tile: TileRows, inputs: readonly unknown[]): boolean {
  if (sameValues(tile.header, inputs)) return false;
  tile.header = inputs;
  return true;
}

/** The band and the looks shared by all its rows: when any of them changes, every row is drawn. */
export function bandKey(
  input: { readonly scrollTop: number; readonly viewportWidth: number; readonly viewportHeight: number; readonly rowHeight: number; readonly rows: readonly unknown[]; readonly theme: { readonly bg: string; readonly cellBorder: string } },
  lineWidth: number,
  canvas: { readonly width: number; readonly height: number },
): string {
  const { scrollTop, viewportWidth, viewportHeight, rowHeight, rows, theme } = input;
  return `${scrollTop}|${viewportWidth}|${viewportHeight}|${rowHeight}|${rows.length}|${lineWidth}|${theme.bg}|${theme.cellBorder}|${canvas.width}x${canvas.height}`;
}

/** Drawing a row alone gives the pixels a whole paint would only when rows start and end on whole
 * device pixels and the row's text stays inside it. */
export function rowRepaintExact(rowHeight: number, bandTop: number, scale: number): boolean {
  const whole = (value: number) => Math.abs(value - Math.round(value)) < 1e-6;
  return Number.isInteger(rowHeight) && Number.isInteger(bandTop) && whole(rowHeight * scale) && whole(bandTop * scale)
    && fontSizeForRow(rowHeight) <= 0.75 * rowHeight;
}
