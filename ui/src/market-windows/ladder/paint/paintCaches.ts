import { blendHex, contrastTextColor } from '../../../palette';

export const PAINT_CACHE_SIZE = 64;

/** A map that forgets its oldest entry past `limit`. */
export function boundedCache<V>(limit = PAINT_CACHE_SIZE) {
  const entries = new Map<string, V>();
  return {
    get size() {
      return entries.size;
    },
    get(key: string, make: () => V): V {
      const found = entries.get(key);
      if (found !== undefined) return found;
      const value = make();
      if (entries.size >= limit) entries.delete(entries.keys().next().value as string);
      entries.set(key, value);
      return value;
    },
  };
}

const pixelSizes = boundedCache<number>();
/** The px size of a canvas font string; 12 when it names none. */
export const fontPixelSize = (font: string) =>
  pixelSizes.get(font, () => {
    const match = /(\d+(?:\.\d+)?)px/.exec(font);
    return match ? Number(match[1]) : 12;
  });

const blendLevels = new Map<string, ReturnType<typeof boundedCache<string>>>();
/** `colour` at `alpha` over `bg`, as a hex; cached per alpha level. */
export function blendedColour(colour: string, bg: string, alpha: number): string {
  if (alpha >= 1) return colour;
  const level = String(alpha);
  let cache = blendLevels.get(level);
  if (!cache) {
    cache = boundedCache<string>();
    blendLevels.set(level, cache);
  }
  return cache.get(`${colour}|${bg}`, () => blendHex(colour, bg, alpha));
}

/** The readable text colour over `fill` laid at `alpha` on `bg`. */
export const contrastOver = (fill: string, bg: string, alpha: number) => contrastTextColor(blendedColour(fill, bg, alpha));
