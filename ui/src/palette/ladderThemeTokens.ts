import { blendHex, contrastTextColor } from './colour';
import type { LadderSettings } from './ladderSettings';
import {
  BRIGHT_BASE_TOKENS, DARK_BASE_TOKENS, LADDER_THEME_KEYS, ladderColourThemes, type LadderThemeKey, type ThemeTokens,
} from './ladderThemes';

const DEFAULT_THEME: LadderThemeKey = 'midnight';

export const isLadderThemeKey = (value: unknown): value is LadderThemeKey =>
  typeof value === 'string' && (LADDER_THEME_KEYS as readonly string[]).includes(value);

export const getLadderThemeKey = (settings: LadderSettings | null | undefined): string =>
  settings?.marketGlobal?.ladderColourMode || DEFAULT_THEME;

export const getLadderColourMode = (settings: LadderSettings | null | undefined): LadderThemeKey => {
  const mode = settings?.marketGlobal?.ladderColourMode;
  return isLadderThemeKey(mode) ? mode : DEFAULT_THEME;
};

const textOf = (tokens: ThemeTokens, name: string): string | null => {
  const value = tokens[name];
  return typeof value === 'string' ? value : null;
};

const textClassOn = (hex: string | null) => (contrastTextColor(hex ?? '') === '#000000' ? 'text-black' : 'text-white');

// Dark themes tint their menus from their own surface so a recoloured theme never shows stone menus.
function menuColoursFrom(surface: string): ThemeTokens {
  const active = blendHex('#ffffff', surface, 0.22);
  const text = contrastTextColor(surface);
  return {
    menuBgHex: surface,
    menuTextHex: text,
    menuItemTextHex: text,
    menuActiveBgHex: active,
    menuActiveTextHex: contrastTextColor(active),
    menuBorderHex: blendHex('#ffffff', surface, 0.12),
  };
}

function buildTokens(key: string): ThemeTokens {
  const theme = ladderColourThemes.find((t) => t.key === key) ?? ladderColourThemes[0]!;
  const bright = theme.base === 'bright';
  const tokens: Record<string, ThemeTokens[string]> = {
    ...(bright ? BRIGHT_BASE_TOKENS : DARK_BASE_TOKENS), key: theme.key, label: theme.label, ...theme.overlay,
  };
  tokens.backText = textClassOn(textOf(tokens, 'backHex'));
  tokens.layText = textClassOn(textOf(tokens, 'layHex'));
  if (!bright) Object.assign(tokens, menuColoursFrom(textOf(tokens, 'surfaceHex') ?? '#292524'));
  return Object.freeze(tokens);
}

const tokenCache = new Map<string, ThemeTokens>();

/** The full token set of a theme; an unknown key gives the first theme's. */
export function getLadderThemeTokens(key: string): ThemeTokens {
  const known = isLadderThemeKey(key) ? key : DEFAULT_THEME;
  let tokens = tokenCache.get(known);
  if (!tokens) {
    tokens = buildTokens(known);
    tokenCache.set(known, tokens);
  }
  return tokens;
}

export const resolveLadderTheme = (settings: LadderSettings | null | undefined): ThemeTokens =>
  getLadderThemeTokens(getLadderThemeKey(settings));

export interface LadderThemeOption {
  readonly value: LadderThemeKey;
  readonly display: string;
  readonly mode: 'dark' | 'bright';
  readonly darkMode?: boolean;
  readonly modernLadderColors?: boolean;
  readonly surfaceHex: string | null;
  readonly backHex: string | null;
  readonly layHex: string | null;
}

export const ladderThemeOptions: readonly LadderThemeOption[] = Object.freeze(
  ladderColourThemes.map((theme) => {
    const tokens = getLadderThemeTokens(theme.key);
    return {
      value: theme.key,
      display: theme.label,
      mode: theme.base,
      darkMode: theme.darkMode,
      modernLadderColors: theme.modernLadderColors,
      surfaceHex: textOf(tokens, 'surfaceHex'),
      backHex: textOf(tokens, 'backHex'),
      layHex: textOf(tokens, 'layHex'),
    };
  }),
);
