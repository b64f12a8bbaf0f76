import { parseColorAlpha, parseColorRgb, toHexByte } from './colour';

/** Utility classes the palette reads often enough to answer without the style engine. */
export const CLASS_COLOURS: Readonly<Record<string, string>> = Object.freeze({
  'bg-primary-100': '#F5F5F4',
  'bg-white': '#FFFFFF',
  'bg-green-700': '#15803D',
  'text-white': '#FFFFFF',
  'text-black': '#000000',
  'text-red-800': '#991B1B',
  'text-green-800': '#166534',
  'text-secondary-800': '#1E293B',
});

const rgbTextToHex = (text: string): string | null => {
  const rgb = /^rgba?\(/i.test(text) ? parseColorRgb(text) : null;
  return rgb ? `#${rgb.map(toHexByte).join('')}` : null;
};

/** A custom property of the root element: "#rrggbb" for an rgb text, else as written; null when unset. */
export function cssVariableHex(name: string): string | null {
  if (typeof document === 'undefined') return null;
  const value = getComputedStyle(document.documentElement).getPropertyValue(name).trim();
  if (!value) return null;
  return rgbTextToHex(value) ?? value;
}

let probe: HTMLElement | null = null;

function probeColour(spec: string, text: boolean): string | null {
  if (typeof document === 'undefined' || !document.body) return null;
  if (!probe) {
    probe = document.createElement('div');
    probe.setAttribute('aria-hidden', 'true');
    probe.style.cssText = 'position:absolute;left:-9999px;top:-9999px;width:1px;height:1px;pointer-events:none';
    document.body.appendChild(probe);
  }
  probe.className = spec;
  const style = getComputedStyle(probe);
  const value = text ? style.color : style.backgroundColor;
  if (!value || parseColorAlpha(value) === 0) return null;
  return rgbTextToHex(value);
}

const BRACKET_HEX = /\[(#[0-9a-f]{3,8})\]/i;
const BRACKET_VAR = /\[var\((--[\w-]+)\)\]/;

/** A colour for a colour text, a utility class or a bracketed value; the fallback when none reads. */
export function resolveColourSpec<F extends string | null>(spec: unknown, text: boolean, fallback: F): string | F {
  if (typeof spec !== 'string' || !spec) return fallback;
  if (spec.startsWith('#')) return spec;
  const hex = BRACKET_HEX.exec(spec);
  if (hex) return hex[1]!;
  const variable = BRACKET_VAR.exec(spec);
  if (variable) return cssVariableHex(variable[1]!) ?? fallback;
  const known = CLASS_COLOURS[spec];
  if (known) return known;
  return probeColour(spec, text) ?? fallback;
}

export const resolveThemeColour = (spec: unknown, text: boolean): string | null => resolveColourSpec(spec, text, null);
