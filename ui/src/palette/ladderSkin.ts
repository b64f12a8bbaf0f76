import { softenHex } from './colour';
import type { LadderSettings } from './ladderSettings';
import { getLadderColourMode } from './ladderThemeTokens';
import { resolveDisplaySide } from './ladderSkinEdits';

/** The palette colours a trader may override per theme, grouped as the skin editor shows them. */
export const LADDER_COLOUR_GROUPS = Object.freeze({
  lay: ['layCell', 'layEmpty', 'layBase', 'layBar', 'layCellText'],
  back: ['backCell', 'backEmpty', 'backBase', 'backBar', 'backCellText'],
  center: ['centerBg', 'centerText', 'lastTradedBg', 'lastTradedText'],
  pnl: ['pnlPos', 'pnlNeg'],
  traded: ['tradedBar'],
  history: ['histNeutral', 'histUpHex', 'histDownHex'],
  header: ['headerBg', 'layWom', 'backWom'],
  shared: ['bg', 'cellBorder', 'text', 'hoverOutline', 'tradedFlash', 'tradedFlashText', 'countdownBg'],
} as const);

export type SkinKey = (typeof LADDER_COLOUR_GROUPS)[keyof typeof LADDER_COLOUR_GROUPS][number];
export type LadderSkin = Partial<Record<SkinKey, string>>;

const SKIN_KEYS: ReadonlySet<string> = new Set(Object.values(LADDER_COLOUR_GROUPS).flat());
const SKIN_COLOUR = /^#(?:[0-9a-f]{6}|[0-9a-f]{8})$/i;

const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** Only the known keys holding "#RRGGBB" or "#RRGGBBAA"; null when nothing is left. */
export function sanitizeLadderSkin(value: unknown): LadderSkin | null {
  if (!isPlainObject(value)) return null;
  const entries = Object.entries(value).filter(([key, colour]) => SKIN_KEYS.has(key) && typeof colour === 'string' && SKIN_COLOUR.test(colour));
  return entries.length ? (Object.fromEntries(entries) as LadderSkin) : null;
}

/** The target with the skin's valid colours over it; the same object when nothing differs. */
export function applyLadderSkin<T extends object>(target: T, skin: unknown): T {
  const valid = sanitizeLadderSkin(skin);
  if (!valid) return target;
  let result = target;
  for (const [key, colour] of Object.entries(valid)) {
    if ((result as Record<string, unknown>)[key] === colour) continue;
    if (result === target) result = { ...target };
    (result as Record<string, unknown>)[key] = colour;
  }
  return result;
}

export type Side = 'back' | 'lay';

export interface SideSkin {
  readonly cell: string | null;
  readonly empty: string | null;
}

export const activeLadderSkin = (settings: LadderSettings | null | undefined): LadderSkin | null =>
  sanitizeLadderSkin(settings?.marketGlobal?.ladderSkin?.[getLadderColourMode(settings)]);

/** The trader's side colours for the current theme, each read from the side it is shown on. */
export function getLadderSkin(settings: LadderSettings | null | undefined): Record<Side, SideSkin> {
  const skin = activeLadderSkin(settings) ?? {};
  const inverted = settings?.marketGlobal?.invertedColorsInLadder === true;
  const dataCells = settings?.marketGlobal?.dataCellColouring === true;
  const read = (side: Side): SideSkin => {
    const shown = resolveDisplaySide(side, inverted);
    const cell = (dataCells ? skin[`${shown}Bar`] : undefined) ?? skin[`${shown}Cell`];
    if (!cell) return { cell: null, empty: null };
    const empty = (dataCells ? skin[`${shown}Base`] : undefined) ?? skin[`${shown}Empty`] ?? softenHex(cell);
    return { cell, empty };
  };
  return { back: read('back'), lay: read('lay') };
}
