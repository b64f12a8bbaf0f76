import {
  builtInLadderPalette, HIGHLIGHT_BORDER_DARK, HIGHLIGHT_BORDER_LIGHT, HOVER_OUTLINE, MODERN_BACK_CELL, MODERN_BACK_EMPTY,
  MODERN_BG, MODERN_LAY_CELL, MODERN_LAY_EMPTY, sideCellPalette, sideFields, STONE_PALETTE, TRADED_BAR_BRIGHT,
  TRADED_BAR_DARK,
} from './builtInLadderPalette';
import { contrastTextColor } from './colour';
import { cssVariableHex, resolveColourSpec } from './colourSpec';
import type { LadderPalette } from './ladderPalette';
import type { LadderSettings } from './ladderSettings';
import { getLadderSkin } from './ladderSkin';
import { resolveLadderTheme } from './ladderThemeTokens';
import type { ThemeTokens } from './ladderThemes';

export const TRADING_COLOUR_VARIABLES = ['--qx-matched-flash', '--qx-countdown', '--qx-unmatched-order'] as const;

const background = (tokens: ThemeTokens, name: string, fallback: string) => resolveColourSpec(tokens[name], false, fallback);
const foreground = (tokens: ThemeTokens, name: string, fallback: string) => resolveColourSpec(tokens[name], true, fallback);

function themeTablePalette(tokens: ThemeTokens, inverted: boolean, dark: boolean, noBorder: boolean) {
  const layHex = background(tokens, 'layHex', MODERN_LAY_CELL);
  const backHex = background(tokens, 'backHex', MODERN_BACK_CELL);
  const emptyLay = background(tokens, 'emptyLay', MODERN_LAY_EMPTY);
  const emptyBack = background(tokens, 'emptyBack', MODERN_BACK_EMPTY);
  const [layCell, backCell] = inverted ? [backHex, layHex] : [layHex, backHex];
  const [layEmpty, backEmpty] = inverted ? [emptyBack, emptyLay] : [emptyLay, emptyBack];
  const bg = background(tokens, 'tableBg', MODERN_BG);
  const side = (name: 'back' | 'lay', cell: string, empty: string) =>
    sideFields(name, cell, empty, sideCellPalette({ cell, empty, emptyIsAlpha: false, bg }));
  const tableText = foreground(tokens, 'tableText', '#FFFFFF');
  return {
    ...side('lay', layCell, layEmpty), ...side('back', backCell, backEmpty),
    bg, headerBg: bg,
    histNeutral: background(tokens, 'histNeutralBg', STONE_PALETTE[400]),
    pnlPos: foreground(tokens, 'pos', '#22C55E'),
    pnlNeg: foreground(tokens, 'neg', '#F87171'),
    hoverOutline: HOVER_OUTLINE,
    cellBorder: noBorder ? (dark ? HIGHLIGHT_BORDER_DARK : HIGHLIGHT_BORDER_LIGHT) : background(tokens, 'cellBorder', '#383838'),
    text: tableText, centerText: tableText, cellText: '#FFFFFF',
    layWom: layCell, backWom: backCell,
    centerBg: background(tokens, 'cellBg', '#141414'),
    lastTradedBg: background(tokens, 'ltpBg', '#FFFFFF'),
    lastTradedText: foreground(tokens, 'ltpText', '#000000'),
    tradedBar: tokens.mode === 'bright' ? TRADED_BAR_BRIGHT : TRADED_BAR_DARK,
    emptyIsAlpha: false,
  };
}

/** The current theme's own colours, before the trader's overrides. */
export function ladderColourSet(settings: LadderSettings | null | undefined): LadderPalette {
  const marketGlobal = settings?.marketGlobal ?? {};
  const dark = settings?.global?.darkMode !== false;
  const inverted = marketGlobal.invertedColorsInLadder === true;
  const noBorder = marketGlobal.oldLadderNoBorder === true;
  const tokens = resolveLadderTheme(settings);
  const skin = getLadderSkin(settings);
  const themeTable = tokens.themeTable === true;
  const tradedFlash = cssVariableHex(TRADING_COLOUR_VARIABLES[0]) ?? '#facc15';
  const shared = {
    themeTable,
    mode: typeof tokens.mode === 'string' ? tokens.mode : 'dark',
    tradedFlash,
    tradedFlashText: contrastTextColor(tradedFlash),
    countdownBg: cssVariableHex(TRADING_COLOUR_VARIABLES[1]) ?? '#eab308',
    unmatchedHex: cssVariableHex(TRADING_COLOUR_VARIABLES[2]) ?? '#fbbf24',
    unmatchedText: resolveColourSpec('text-secondary-800', true, '#1E293B'),
    sideBackHex: skin.back.cell ?? '#60a5fa',
    sideLayHex: skin.lay.cell ?? '#f87171',
    histDownHex: dark ? '#4ADE80' : '#15803D',
    histUpHex: dark ? '#F87171' : '#DC2626',
    piqText: dark ? '#D1D5DB' : '#6b7280',
  };
  const look = themeTable
    ? themeTablePalette(tokens, inverted, dark, noBorder)
    : builtInLadderPalette({
      invert: inverted,
      modern: marketGlobal.modernLadderColors ?? undefined,
      dark,
      highlightBorder: noBorder,
      legacyBack: resolveColourSpec(tokens.backHex, false, null),
      legacyLay: resolveColourSpec(tokens.layHex, false, null),
    });
  return { ...look, ...shared } as unknown as LadderPalette;
}
