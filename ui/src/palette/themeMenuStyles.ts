import type { ThemeTokens } from './ladderThemes';

export interface ThemeMenuStyles {
  readonly panel: { readonly backgroundColor: string; readonly color: string };
  readonly itemColor: string;
  readonly active: { readonly backgroundColor: string; readonly color: string };
  readonly divider: string;
}

const colourOf = (tokens: ThemeTokens, name: string, fallback: string): string => {
  const value = tokens[name];
  return typeof value === 'string' && value ? value : fallback;
};

const menuStyles = new WeakMap<ThemeTokens, ThemeMenuStyles>();

/** Inline colours of menus and panels for a theme; stone colours where the theme names none. */
export function getThemeMenuStyles(tokens: ThemeTokens): ThemeMenuStyles {
  let styles = menuStyles.get(tokens);
  if (!styles) {
    styles = Object.freeze({
      panel: { backgroundColor: colourOf(tokens, 'menuBgHex', '#e7e5e4'), color: colourOf(tokens, 'menuTextHex', '#292524') },
      itemColor: colourOf(tokens, 'menuItemTextHex', '#1c1917'),
      active: {
        backgroundColor: colourOf(tokens, 'menuActiveBgHex', '#57534e'),
        color: colourOf(tokens, 'menuActiveTextHex', '#ffffff'),
      },
      divider: colourOf(tokens, 'menuBorderHex', '#d6d3d1'),
    });
    menuStyles.set(tokens, styles);
  }
  return styles;
}
