import { blendHex, contrastTextColor } from './colour';

export const STONE_PALETTE = Object.freeze({
  50: '#FAFAF9', 100: '#F5F5F4', 200: '#E7E5E4', 300: '#D6D3D1', 400: '#A8A29E', 500: '#78716C', 700: '#44403C',
  800: '#292524', 900: '#1C1917', 950: '#0C0A09',
});

export const DEFAULT_LAY_HEX = '#FCA5A5';
export const DEFAULT_BACK_HEX = '#93C5FD';
export const MODERN_LAY_CELL = '#681A1A';
export const MODERN_LAY_EMPTY = '#3B1616';
export const MODERN_BACK_CELL = '#203B68';
export const MODERN_BACK_EMPTY = '#16253B';
export const MODERN_BG = '#0E0E0E';
export const TRADED_BAR_DARK = '#3F3F46';
export const TRADED_BAR_BRIGHT = '#D6D3D1';
export const HIGHLIGHT_BORDER_DARK = 'rgba(220,220,220,0.6)';
export const HIGHLIGHT_BORDER_LIGHT = 'rgba(41,37,36,0.6)';
export const HOVER_OUTLINE = '#FBBF24';

export interface SideCellPalette {
  readonly base: string;
  readonly bar: string;
  readonly text: string;
}

export function sideCellPalette({ cell, empty, emptyIsAlpha, bg }: {
  cell: string; empty: string; emptyIsAlpha: boolean; bg: string;
}): SideCellPalette {
  const base = emptyIsAlpha ? blendHex(cell, bg, 0.35) : empty;
  return { base, bar: cell, text: contrastTextColor(base) };
}

/** The colours of one side of the ladder, as the palette names them. */
export function sideFields(side: 'back' | 'lay', cell: string, empty: string, palette: SideCellPalette) {
  return {
    [`${side}Cell`]: cell, [`${side}Empty`]: empty, [`${side}Base`]: palette.base, [`${side}Bar`]: palette.bar,
    [`${side}CellText`]: palette.text,
  };
}

export interface BuiltInOptions {
  invert?: boolean;
  modern?: boolean;
  dark?: boolean;
  highlightBorder?: boolean;
  legacyBack?: string | null;
  legacyLay?: string | null;
}

/** The classic and modern looks that themes without their own table paint with. */
export function builtInLadderPalette({
  invert = false, modern = true, dark = true, highlightBorder = false, legacyBack, legacyLay,
}: BuiltInOptions = {}): Record<string, string | boolean> {
  const common = {
    histNeutral: dark ? STONE_PALETTE[400] : STONE_PALETTE[500],
    pnlPos: dark ? '#22C55E' : '#15803D',
    pnlNeg: dark ? '#F87171' : '#DC2626',
    hoverOutline: HOVER_OUTLINE,
  };
  if (modern) {
    const [lay, back] = invert
      ? [[MODERN_BACK_CELL, MODERN_BACK_EMPTY], [MODERN_LAY_CELL, MODERN_LAY_EMPTY]]
      : [[MODERN_LAY_CELL, MODERN_LAY_EMPTY], [MODERN_BACK_CELL, MODERN_BACK_EMPTY]];
    const side = (name: 'back' | 'lay', [cell, empty]: string[]) =>
      sideFields(name, cell!, empty!, sideCellPalette({ cell: cell!, empty: empty!, emptyIsAlpha: false, bg: MODERN_BG }));
    return {
      ...common, ...side('lay', lay), ...side('back', back),
      bg: MODERN_BG, headerBg: MODERN_BG,
      cellBorder: highlightBorder ? HIGHLIGHT_BORDER_DARK : '#383838',
      text: '#FFFFFF', cellText: '#FFFFFF',
      layWom: invert ? MODERN_BACK_CELL : MODERN_LAY_CELL, backWom: invert ? MODERN_LAY_CELL : MODERN_BACK_CELL,
      centerBg: '#141414', centerText: '#FFFFFF', lastTradedBg: '#FFFFFF', lastTradedText: '#000000',
      tradedBar: TRADED_BAR_DARK, emptyIsAlpha: false,
    };
  }
  // Stored side colours belong to the light look; the dark classic look keeps its own.
  const backColour = dark ? DEFAULT_BACK_HEX : legacyBack || DEFAULT_BACK_HEX;
  const layColour = dark ? DEFAULT_LAY_HEX : legacyLay || DEFAULT_LAY_HEX;
  const [lay, back] = invert ? [backColour, layColour] : [layColour, backColour];
  const bg = dark ? STONE_PALETTE[900] : STONE_PALETTE[50];
  const side = (name: 'back' | 'lay', colour: string) =>
    sideFields(name, colour, colour, sideCellPalette({ cell: colour, empty: colour, emptyIsAlpha: true, bg }));
  const quietBorder = dark ? 'rgba(120,113,108,0.6)' : 'rgba(231,229,228,0.6)';
  return {
    ...common, ...side('lay', lay), ...side('back', back),
    bg, headerBg: dark ? STONE_PALETTE[900] : STONE_PALETTE[200],
    cellBorder: highlightBorder ? (dark ? HIGHLIGHT_BORDER_DARK : HIGHLIGHT_BORDER_LIGHT) : quietBorder,
    text: dark ? STONE_PALETTE[100] : STONE_PALETTE[800], cellText: STONE_PALETTE[800],
    layWom: invert ? '#60A5FA' : '#F87171', backWom: invert ? '#F87171' : '#60A5FA',
    centerBg: dark ? STONE_PALETTE[700] : STONE_PALETTE[300], centerText: dark ? STONE_PALETTE[100] : STONE_PALETTE[900],
    lastTradedBg: dark ? STONE_PALETTE[100] : '#000000', lastTradedText: dark ? STONE_PALETTE[900] : '#FFFFFF',
    tradedBar: dark ? TRADED_BAR_DARK : TRADED_BAR_BRIGHT, emptyIsAlpha: true,
  };
}
