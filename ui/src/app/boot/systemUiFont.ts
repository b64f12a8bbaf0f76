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

/** The sample's width in each family, all read in one layout. */
function sampleWidths(page: Document, families: readonly string[]): Map<string, number> {
  const box = page.createElement('div');
  box.setAttribute('aria-hidden', 'true');
  box.style.cssText = 'position:absolute;top:0;left:0;visibility:hidden;white-space:nowrap;font-size:16px';
  const spans = families.map((family) => {
    const span = page.createElement('span');
    span.style.fontFamily = family;
    span.textContent = SAMPLE;
    box.append(span);
    return [family, span] as const;
  });
  page.body.append(box);
  const widths = new Map(spans.map(([family, span]) => [family, span.getBoundingClientRect().width]));
  box.remove();
  return widths;
}

/**
 * Where `system-ui` names no font, the page's text uses the stack without it: the same faces,
 * and WebKitGTK no longer asks fontconfig for `system-ui` again at every text size and weight.
 */
export function dropSystemUiWhereMissing(page: Document = document): boolean {
  const missing = systemUiFallsThrough(sampleWidths(page, SYSTEM_UI_PROBES.flat()));
  if (missing) page.documentElement.classList.add(NO_SYSTEM_UI_CLASS);
  return missing;
}
