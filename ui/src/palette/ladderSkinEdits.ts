import { softenHex } from './colour';
import { LADDER_COLOUR_GROUPS, type Side } from './ladderSkin';

/** The skin keys that follow one side colour. */
export const SIDE_CELL_COLOUR_KEYS = Object.freeze({
  back: ['backCell', 'backEmpty', 'backWom'],
  lay: ['layCell', 'layEmpty', 'layWom'],
} as const);

/** The side a side is shown as; anything but "back" counts as "lay". */
export function resolveDisplaySide(side: unknown, inverted: boolean): Side {
  const own: Side = side === 'back' ? 'back' : 'lay';
  if (!inverted) return own;
  return own === 'back' ? 'lay' : 'back';
}

/** The keys the skin editor shows for a group; the side groups depend on depth shading. */
export function getColourGroupKeys(group: string, { depthShading = false }: { depthShading?: boolean } = {}): readonly string[] {
  if (group === 'back' || group === 'lay') {
    return depthShading ? [`${group}Base`, `${group}Bar`, `${group}CellText`] : [`${group}Cell`, `${group}Empty`];
  }
  return Object.hasOwn(LADDER_COLOUR_GROUPS, group) ? LADDER_COLOUR_GROUPS[group as keyof typeof LADDER_COLOUR_GROUPS] : [];
}

/** One colour for a whole side: its cells, its empty cells (darkened unless they are see-through) and its weight of money. */
export function sideCellColours(side: Side, colour: string, { emptyIsAlpha = false }: { emptyIsAlpha?: boolean } = {}) {
  return {
    [`${side}Cell`]: colour,
    [`${side}Empty`]: emptyIsAlpha ? colour : softenHex(colour),
    [`${side}Wom`]: colour,
  } as Record<string, string>;
}

type Skins = Readonly<Record<string, Readonly<Record<string, string>>>>;

/** A new skins object with a theme's overrides set, or removed where an override is null or absent. */
export function mergeThemeOverride(
  skins: Skins | null | undefined, themeKey: string, overrides: Readonly<Record<string, string | null | undefined>>,
): Record<string, Record<string, string>> {
  const next: Record<string, Record<string, string>> = {};
  for (const [key, entry] of Object.entries(skins ?? {})) next[key] = { ...entry };
  const entry: Record<string, string> = { ...(next[themeKey] ?? {}) };
  for (const [token, colour] of Object.entries(overrides)) {
    if (colour === null || colour === undefined) delete entry[token];
    else entry[token] = colour;
  }
  if (Object.keys(entry).length) next[themeKey] = entry;
  else delete next[themeKey];
  return next;
}
