export interface LadderFont {
  readonly id: string;
  readonly label: string;
  readonly stack: string;
  readonly shipped: boolean;
  readonly mono: boolean;
  readonly note: string | null;
}

const font = (id: string, label: string, stack: string, shipped: boolean, mono: boolean, note: string | null = null): LadderFont =>
  Object.freeze({ id, label, stack, shipped, mono, note });

export const ladderFonts: readonly LadderFont[] = Object.freeze([
  font('system', 'System', 'system-ui, sans-serif', false, false, 'What the ladder has always used.'),
  font('geist-mono', 'Geist Mono', "'Geist Mono', ui-monospace, monospace", true, true, 'Even strokes, narrow digits — a lot of book in a little width.'),
  font('jetbrains-mono', 'JetBrains Mono', "'JetBrains Mono', ui-monospace, monospace", true, true, 'Tall digits, wide apertures — built to be read in columns.'),
  font('ibm-plex-mono', 'IBM Plex Mono', "'IBM Plex Mono', ui-monospace, monospace", true, true),
  font('fira-mono', 'Fira Mono', "'Fira Mono', ui-monospace, monospace", true, true, 'Open counters, rounded terminals — the softest of the fixed-width faces.'),
  font('roboto-mono', 'Roboto Mono', "'Roboto Mono', ui-monospace, monospace", true, true),
  font('inter', 'Inter', 'Inter, system-ui, sans-serif', true, false, 'Proportional, but its figures are tabular.'),
  font('verdana', 'Verdana', 'Verdana, Geneva, sans-serif', false, false, 'Wide, open digits. Costs horizontal room.'),
  font('arial', 'Arial', 'Arial, Helvetica, sans-serif', false, false),
  font('trebuchet', 'Trebuchet MS', "'Trebuchet MS', sans-serif", false, false),
  font('calibri', 'Calibri', 'Calibri, Candara, sans-serif', false, false, 'Narrow — fits more in a tight column.'),
  font('consolas', 'Consolas', "Consolas, 'Courier New', monospace", false, true, 'Ships with Windows, and what the system picks for fixed-width anyway.'),
]);

const byId = new Map(ladderFonts.map((entry) => [entry.id, entry]));
const RETIRED = new Set(['cascadia', 'lucida', 'mono']);

/** The catalogue entry of a font id; retired ids read as Consolas, unknown ones as the system face. */
export function ladderFontEntry(id: unknown): LadderFont {
  const text = typeof id === 'string' ? id : '';
  if (RETIRED.has(text)) return byId.get('consolas') as LadderFont;
  return byId.get(text) ?? (byId.get('system') as LadderFont);
}

export const getLadderFontStack = (id: unknown) => ladderFontEntry(id).stack;
export const isKnownLadderFont = (id: unknown) => typeof id === 'string' && (byId.has(id) || RETIRED.has(id));

/** 0.6 × the row height, rounded, within 9..18 px. */
export const fontSizeForRow = (rowHeight: number) => Math.min(18, Math.max(9, Math.round(0.6 * rowHeight)));

export interface ColumnType {
  readonly family: string;
  readonly size: number;
}

/** Family and size per column: its own when set and known, else the base. */
export function columnFontFamilies(
  fonts: Readonly<Record<string, unknown>> | null | undefined, sizes: Readonly<Record<string, unknown>> | null | undefined,
  base: ColumnType,
): (key: string) => ColumnType {
  return (key) => {
    const id = fonts?.[key];
    const size = Number(sizes?.[key]);
    return {
      family: isKnownLadderFont(id) ? getLadderFontStack(id) : base.family,
      size: Number.isFinite(size) && size > 0 ? Math.min(28, Math.max(7, Math.round(size))) : base.size,
    };
  };
}

/** Asks the document to load the shipped faces among these ids, then calls `done`. */
export async function loadLadderFonts(ids: readonly unknown[], done: () => void): Promise<void> {
  const families = [...new Set(ids.map(ladderFontEntry).filter((entry) => entry.shipped).map((entry) => entry.stack))];
  if (families.length === 0 || typeof document === 'undefined' || !document.fonts) return;
  await Promise.all(
    families.flatMap((stack) => [`400 16px ${stack}`, `700 16px ${stack}`].map((spec) => document.fonts.load(spec).catch(() => undefined))),
  );
  done();
}

/** The catalogue ids usable on this machine: shipped or system faces, and those installed. */
export function detectInstalledFonts(measure: (font: string) => number): string[] {
  const sample = (family: string, fallback: string) => measure(`72px ${family}, ${fallback}`);
  return ladderFonts
    .filter((entry) => {
      if (entry.id === 'system' || entry.shipped) return true;
      const first = entry.stack.split(',')[0] as string;
      return sample(first, 'monospace') === sample(first, 'sans-serif');
    })
    .map((entry) => entry.id);
}
