import { isPlainObject, type Tree } from './mergeOverDefaults';

const DEFAULT_PANEL_PX = 125;
const ORDER_FONT = { min: 9, max: 20, fallback: 12 };
const DEFAULT_LOOK = 'midnight';

const member = (tree: unknown, key: string): unknown => (isPlainObject(tree) ? tree[key] : undefined);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function panelPx(value: unknown): string {
  return `${typeof value === 'number' && Number.isFinite(value) && value !== 0 ? value : DEFAULT_PANEL_PX}px`;
}

function orderFontPx(value: unknown): string {
  const size = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  if (typeof size !== 'number' || !Number.isFinite(size)) return `${ORDER_FONT.fallback}px`;
  return `${Math.min(ORDER_FONT.max, Math.max(ORDER_FONT.min, size))}px`;
}

/** The active look's own cell colours, as the ladder skin holds them per look. */
function skinOf(market: unknown): Tree {
  const look = text(member(market, 'ladderColourMode')) || DEFAULT_LOOK;
  const skin = member(member(market, 'ladderSkin'), look);
  return isPlainObject(skin) ? skin : {};
}

/** The page's CSS variables from the settings; an empty value means the variable is removed. */
export function settingsCssVariables(settings: Tree): Record<string, string> {
  const market = settings.marketGlobal;
  const colors = member(market, 'colors');
  const skin = skinOf(market);
  return {
    '--qx-matched-flash': text(member(colors, 'matchedFlash')),
    '--qx-countdown': text(member(colors, 'countdown')),
    '--qx-unmatched-order': text(member(colors, 'unmatchedOrder')),
    '--qx-back': text(skin.backCell),
    '--qx-empty-back': text(skin.backEmpty),
    '--qx-lay': text(skin.layCell),
    '--qx-empty-lay': text(skin.layEmpty),
    '--qx-bet-h': panelPx(member(market, 'ladderBetPanelHeight')),
    '--qx-chart-h': panelPx(member(market, 'ladderChartHeight')),
    '--qx-order-font': orderFontPx(member(market, 'orderFontPx')),
  };
}

export function applyCssVariables(root: HTMLElement, variables: Record<string, string>): void {
  for (const [name, value] of Object.entries(variables)) {
    if (value) root.style.setProperty(name, value);
    else root.style.removeProperty(name);
  }
}

export const isDarkMode = (settings: Tree): boolean => member(settings.global, 'darkMode') === true;

export const blocksMarketErrors = (settings: Tree): boolean => member(settings.global, 'blockMarketErrors') === true;
