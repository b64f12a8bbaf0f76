import { sideCellPalette } from './builtInLadderPalette';
import { cssVariableHex } from './colourSpec';
import { ladderColourSet, TRADING_COLOUR_VARIABLES } from './ladderColourSet';
import type { LadderPalette } from './ladderPalette';
import type { LadderSettings } from './ladderSettings';
import { activeLadderSkin, applyLadderSkin, type LadderSkin, type Side } from './ladderSkin';
import { getLadderColourMode } from './ladderThemeTokens';

const SIDES: readonly Side[] = ['back', 'lay'];

type Writable = { -readonly [K in keyof LadderPalette]: LadderPalette[K] };

/** A side whose cell the skin recolours, without its own bar or base, gets both derived from it. */
export function applySkinSideColours(palette: LadderPalette, skin: LadderSkin | null | undefined): LadderPalette {
  if (!skin) return palette;
  let result = palette;
  for (const side of SIDES) {
    const cell = skin[`${side}Cell`];
    if (!cell || skin[`${side}Bar`] || skin[`${side}Base`]) continue;
    const derived = sideCellPalette({
      cell, empty: skin[`${side}Empty`] ?? palette[`${side}Empty`], emptyIsAlpha: palette.emptyIsAlpha, bg: palette.bg,
    });
    const next: Writable = result === palette ? { ...palette } : (result as Writable);
    next[`${side}Base`] = derived.base;
    next[`${side}Bar`] = derived.bar;
    if (!skin[`${side}CellText`]) next[`${side}CellText`] = derived.text;
    result = next;
  }
  return result;
}

/** Weight of money follows the skin's side colour unless the skin sets it. */
export function applySkinWomColours(palette: LadderPalette, skin: LadderSkin | null | undefined, dataCellColouring: boolean): LadderPalette {
  if (!skin) return palette;
  let result = palette;
  for (const side of SIDES) {
    if (skin[`${side}Wom`]) continue;
    const colour = (dataCellColouring ? skin[`${side}Bar`] : undefined) ?? skin[`${side}Cell`];
    if (!colour || colour === result[`${side}Wom`]) continue;
    result = { ...result, [`${side}Wom`]: colour };
  }
  return result;
}

const PALETTE_CACHE_SIZE = 32;
const paletteCache = new Map<string, LadderPalette>();

function paletteKey(settings: LadderSettings | null | undefined, skin: LadderSkin | null): string {
  const marketGlobal = settings?.marketGlobal ?? {};
  const inverted = marketGlobal.invertedColorsInLadder ?? null;
  return JSON.stringify([
    getLadderColourMode(settings), settings?.global?.darkMode !== false, marketGlobal.modernLadderColors ?? null, inverted,
    marketGlobal.oldLadderNoBorder ?? null, marketGlobal.centeredTradedVolume ?? null,
    ...TRADING_COLOUR_VARIABLES.map((name) => cssVariableHex(name) ?? ''),
    marketGlobal.dataCellColouring ?? null, inverted, skin,
  ]);
}

/** The ladder's palette for these settings; cached by every input, as it is asked for on each paint. */
export function resolveLadderPalette(settings: LadderSettings | null | undefined): LadderPalette {
  const skin = activeLadderSkin(settings);
  const key = paletteKey(settings, skin);
  const cached = paletteCache.get(key);
  if (cached) return cached;
  if (paletteCache.size >= PALETTE_CACHE_SIZE) paletteCache.delete(paletteCache.keys().next().value as string);
  const dataCells = settings?.marketGlobal?.dataCellColouring === true;
  const palette = applySkinWomColours(applySkinSideColours(applyLadderSkin(ladderColourSet(settings), skin), skin), skin, dataCells);
  paletteCache.set(key, palette);
  return palette;
}
