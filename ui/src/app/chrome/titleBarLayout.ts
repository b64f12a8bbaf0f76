import type { TitleBarAction } from '../../market-windows';

export const TITLE_BAR_HEIGHT = 30;
export const WINDOW_CONTROLS_WIDTH = 52;

/** The `order` values the views give their title-bar actions. */
export const titleBarActionOrder = {
  totalMatched: 10,
  infoBar: 25,
  triggersBar: 30,
  collapseHeight: 35,
  radar: 45,
  alwaysOnTop: 50,
  collapseHeightTrailing: 60,
} as const;

/** Sorted by order (ties keep the order they were added in), collapsed-only ones dropped, split by side. */
export function arrangeTitleBarActions(actions: readonly TitleBarAction[], collapsed: boolean) {
  const shown = actions
    .map((action, index) => ({ action, index }))
    .filter(({ action }) => !(collapsed && action.hideWhenCollapsed))
    .sort((a, b) => (a.action.order ?? 0) - (b.action.order ?? 0) || a.index - b.index)
    .map(({ action }) => action);
  return {
    leading: shown.filter((action) => action.placement === 'leading'),
    trailing: shown.filter((action) => action.placement !== 'leading'),
  };
}
