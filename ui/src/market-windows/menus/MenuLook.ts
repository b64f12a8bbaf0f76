import { createContext, useContext, type CSSProperties } from 'react';
import type { ThemeMenuStyles } from '../../palette';

export type MenuLook = 'themed' | 'dark' | 'light';

export const MenuLookContext = createContext<MenuLook>('light');
export const useMenuLook = () => useContext(MenuLookContext);

export const menuLookOf = (surface: ThemeMenuStyles | undefined, dark: boolean): MenuLook =>
  surface ? 'themed' : dark ? 'dark' : 'light';

/** The panel colours, and the item colour variables the items read under a themed menu. */
export function menuPanelStyle(surface: ThemeMenuStyles | undefined): CSSProperties | undefined {
  if (!surface) return undefined;
  return {
    ...surface.panel,
    ['--qx-menu-item' as string]: surface.itemColor,
    ['--qx-menu-active-bg' as string]: surface.active.backgroundColor,
    ['--qx-menu-active-text' as string]: surface.active.color,
  };
}

export const PANEL_CLASS: Record<MenuLook, string> = {
  themed: 'rounded-md shadow-lg ring-1 ring-black/20',
  dark: 'rounded-md bg-primary-800 text-primary-100 shadow-lg ring-1 ring-black/40',
  light: 'rounded-md bg-white text-gray-900 shadow-lg ring-1 ring-black/10',
};
