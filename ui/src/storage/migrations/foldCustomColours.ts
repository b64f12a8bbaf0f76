import { softenHex } from '../../palette/colour';
import { setPath } from '../settings/settingsPath';
import { asTree } from './migrationValues';

const HEX_COLOUR = /^#([0-9a-f]{6}|[0-9a-f]{8})$/i;
const LOOKS = new Set([
  'midnight', 'graphite', 'exchange', 'ticker', 'neon', 'dark-trading', 'dark-legacy', 'daylight', 'overcast', 'parchment',
  'turf', 'bright-legacy',
]);
const LOOKS_WITHOUT_THEME_TABLE = new Set(['midnight', 'dark-trading', 'dark-legacy', 'bright-legacy']);

const colourOf = (value: unknown): string | null => (typeof value === 'string' && HEX_COLOUR.test(value) ? value : null);

function sideColours(side: 'back' | 'lay', colour: string, emptyIsTransparent: boolean): Record<string, string> {
  return { [`${side}Cell`]: colour, [`${side}Empty`]: emptyIsTransparent ? colour : softenHex(colour), [`${side}Wom`]: colour };
}

/** Moves the one-colour back and lay overrides into the active look's skin, then clears them. */
export function foldCustomColours(settings: unknown): unknown {
  const market = asTree(asTree(settings).marketGlobal);
  const colours = asTree(market.colors);
  const back = colourOf(colours.customBack);
  const lay = colourOf(colours.customLay);
  if (!back && !lay) return undefined;

  const mode = market.ladderColourMode;
  const look = typeof mode === 'string' && LOOKS.has(mode) ? mode : 'midnight';
  const transparent = LOOKS_WITHOUT_THEME_TABLE.has(look) && market.modernLadderColors !== true;
  const inverted = market.invertedColorsInLadder === true;
  const stored = asTree(asTree(market.ladderSkin)[look]);
  const additions = {
    ...(back ? sideColours(inverted ? 'lay' : 'back', back, transparent) : {}),
    ...(lay ? sideColours(inverted ? 'back' : 'lay', lay, transparent) : {}),
  };
  const skin = { ...stored };
  for (const [key, value] of Object.entries(additions)) if (!Object.hasOwn(stored, key)) skin[key] = value;

  let next = setPath(asTree(settings), `marketGlobal.ladderSkin.${look}`, skin);
  next = setPath(next, 'marketGlobal.colors.customBack', '');
  return setPath(next, 'marketGlobal.colors.customLay', '');
}

