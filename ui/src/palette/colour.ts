export type Rgb = [number, number, number];

export const toHexByte = (n: number): string => Math.min(255, Math.max(0, Math.round(n))).toString(16).padStart(2, '0');

const rgbHex = ([r, g, b]: Rgb) => `#${toHexByte(r)}${toHexByte(g)}${toHexByte(b)}`;

const RGB_FUNCTION = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)(?:[\s,/]+([\d.]+))?\s*\)$/i;

export function parseColorRgb(text: string | null | undefined): Rgb | null {
  if (!text) return null;
  const value = text.trim();
  const hex = value.replace(/^#/, '');
  if (/^[0-9a-f]{8}$/i.test(hex) || /^[0-9a-f]{6}$/i.test(hex)) {
    return [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16)) as Rgb;
  }
  if (/^[0-9a-f]{3}$/i.test(hex)) return [...hex].map((d) => parseInt(d + d, 16)) as Rgb;
  const match = RGB_FUNCTION.exec(value);
  return match ? [Number(match[1]), Number(match[2]), Number(match[3])] : null;
}

export function parseColorAlpha(text: string | null | undefined): number | null {
  if (!text) return null;
  const hex = text.trim().replace(/^#/, '');
  if (/^[0-9a-f]{8}$/i.test(hex)) return parseInt(hex.slice(6), 16) / 255;
  const match = RGB_FUNCTION.exec(text.trim());
  return match?.[4] === undefined ? null : Math.min(1, Math.max(0, Number(match[4])));
}

const linear = (c: number) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);

export function relativeLuminance(text: string): number {
  const rgb = parseColorRgb(text);
  return rgb ? 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]) : 0;
}

export function contrastRatio(a: string, b: string): number {
  const [x, y] = [relativeLuminance(a), relativeLuminance(b)];
  return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
}

// Where black and white text contrast equally with the background.
const EQUAL_CONTRAST = Math.sqrt(1.05 * 0.05) - 0.05;
const CONTRAST_CACHE_SIZE = 64;
const contrastCache = new Map<string, string>();

export function contrastTextColor(background: string): string {
  const cached = contrastCache.get(background);
  if (cached !== undefined) return cached;
  const text = parseColorRgb(background) && relativeLuminance(background) > EQUAL_CONTRAST ? '#000000' : '#FFFFFF';
  if (contrastCache.size >= CONTRAST_CACHE_SIZE) contrastCache.delete(contrastCache.keys().next().value as string);
  contrastCache.set(background, text);
  return text;
}

/** How many contrast answers are kept; bounded, as every colour a page ever paints passes through. */
export const contrastCacheSize = (): number => contrastCache.size;

export const contrastTextClass = (background: string): string =>
  contrastTextColor(background) === '#000000' ? 'text-black' : 'text-white';

export function blendHex(colour: string, background: string, factor = 1): string {
  const top = parseColorRgb(colour) ?? [0, 0, 0];
  const bottom = parseColorRgb(background) ?? [0, 0, 0];
  const a = factor * (parseColorAlpha(colour) ?? 1);
  return rgbHex(top.map((c, i) => c * a + (bottom[i] ?? 0) * (1 - a)) as Rgb);
}

/** A darker shade of a 3- or 6-digit hex colour; anything else is left as given. */
export function softenHex(hex: string, factor = 0.42): string {
  const digits = hex.replace(/^#/, '');
  if (!/^([0-9a-f]{3}|[0-9a-f]{6})$/i.test(digits)) return hex;
  const rgb = parseColorRgb(digits) as Rgb;
  return rgbHex(rgb.map((c) => c * factor) as Rgb);
}
