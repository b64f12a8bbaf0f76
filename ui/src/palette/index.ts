export {
  blendHex, contrastRatio, contrastTextClass, contrastTextColor, parseColorAlpha, parseColorRgb, relativeLuminance, softenHex,
  toHexByte,
} from './colour';
export { createLocationService } from './locationService';
export type { LocationOptions, LocationService, StakeParts } from './locationService';
export { CLASS_COLOURS, cssVariableHex, resolveColourSpec, resolveThemeColour } from './colourSpec';
export {
  BRIGHT_BASE_TOKENS, DARK_BASE_TOKENS, LADDER_THEME_KEYS, ladderColourThemes,
} from './ladderThemes';
export type { LadderColourTheme, LadderThemeKey, ThemeTokens, ThemeTokenValue } from './ladderThemes';
export {
  getLadderColourMode, getLadderThemeKey, getLadderThemeTokens, isLadderThemeKey, ladderThemeOptions, resolveLadderTheme,
} from './ladderThemeTokens';
export type { LadderThemeOption } from './ladderThemeTokens';
export { getThemeMenuStyles } from './themeMenuStyles';
export type { ThemeMenuStyles } from './themeMenuStyles';
export { chartButtonClasses } from './chartButtonClasses';
export { applyLadderSkin, getLadderSkin, LADDER_COLOUR_GROUPS, sanitizeLadderSkin } from './ladderSkin';
export type { LadderSkin, Side, SideSkin, SkinKey } from './ladderSkin';
export {
  getColourGroupKeys, mergeThemeOverride, resolveDisplaySide, SIDE_CELL_COLOUR_KEYS, sideCellColours,
} from './ladderSkinEdits';
export type { LadderSettings } from './ladderSettings';
export {
  builtInLadderPalette, DEFAULT_BACK_HEX, DEFAULT_LAY_HEX, sideCellPalette, STONE_PALETTE,
} from './builtInLadderPalette';
export { ladderColourSet } from './ladderColourSet';
export { applySkinSideColours, applySkinWomColours, resolveLadderPalette } from './resolveLadderPalette';
export type { LadderPalette } from './ladderPalette';
export { addDaysIso, daysBetween, normalizeSearchText, parseDateTimeDmy, timeAgo } from './dates';
