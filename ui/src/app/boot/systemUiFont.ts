/** The root's class where `system-ui` names no font (tailwind.config.js gives it the stack without). */
export const NO_SYSTEM_UI_CLASS = 'qx-no-system-ui';

/** Each stack with `system-ui` first beside the same stack without it. */
export const SYSTEM_UI_PROBES = [
  ['system-ui, monospace', 'monospace'],
  ['system-ui, sans-serif', 'sans-serif'],
] as const;

const SAMPLE = 'Kelvarin 0123456789 mwMW il.,';

/**
 * Whether `system-ui` falls through to the next family: the sample is as wide with it as without
 * it before a monospace face and before a sans-serif one alike, which no one font could be.
 */
export function systemUiFallsThrough(widths: ReadonlyMap<string, number>): boolean {
  return SYSTEM_UI_PROBES.every(([withSystemUi, without]) => {
    const first = widths.get(withSystemUi);
    return first !== undefined && first === widths.get(without);
  });
}

/** The sample's width in each family, measured off the page so that nothing on it is laid out. */
function sampleWidths(page: Document, families: readonly string[]): Map<string, number> {
  const context = page.createElement('canvas').getContext('2d');
  if (!context) return new Map();
  return new Map(
    families.map((family) => {
      context.font = `16px ${family}`;
      return [family, context.measureText(SAMPLE).width];
    }),
  );
}

/**
 * Where `system-ui` names no font, the page's text uses the stack without it: the same faces,
 * and WebKitGTK no longer asks fontconfig for `system-ui` again at every text size and weight.
 */
export function dropSystemUiWhereMissing(page: Document = document): boolean {
  const missing = systemUiFallsThrough(sampleWidths(page, SYSTEM_UI_PROBES.flat()));
  // Set either way: a stand-in frame of an earlier start may have brought that start's finding.
  page.documentElement.classList.toggle(NO_SYSTEM_UI_CLASS, missing);
  return missing;
}
