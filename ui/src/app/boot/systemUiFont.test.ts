import { afterEach, describe, expect, it, vi } from 'vitest';
import { dropSystemUiWhereMissing, NO_SYSTEM_UI_CLASS, systemUiFallsThrough } from './systemUiFont';

// Sample widths as a machine's fonts would give them: the face each stack lands on decides.
const faces = { mono: 120, sans: 100, desktop: 97, metricTwin: 100 };
const widthsWhere = (systemUi: number | null) =>
  new Map([
    ['system-ui, monospace', systemUi ?? faces.mono],
    ['monospace', faces.mono],
    ['system-ui, sans-serif', systemUi ?? faces.sans],
    ['sans-serif', faces.sans],
  ]);

describe('systemUiFallsThrough', () => {
  it.each([
    ['no font for system-ui', widthsWhere(null), true],
    ['a proportional desktop font', widthsWhere(faces.desktop), false],
    ['a monospace desktop font', widthsWhere(faces.mono), false],
    ['a desktop font metric-compatible with sans-serif', widthsWhere(faces.metricTwin), false],
    ['a sample that was not measured', new Map([['monospace', faces.mono]]), false],
  ])('%s', (_case, widths, expected) => {
    expect(systemUiFallsThrough(widths)).toBe(expected);
  });
});

describe('dropSystemUiWhereMissing', () => {
  afterEach(() => {
    vi.restoreAllMocks();
    document.documentElement.classList.remove(NO_SYSTEM_UI_CLASS);
  });

  // A 2D context whose text widths depend on the font it was last given.
  const measuring = (widthOf: (family: string) => number) => {
    const context = { font: '', measureText: () => ({ width: widthOf(context.font.replace(/^16px /, '')) }) };
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(context as unknown as CanvasRenderingContext2D);
  };

  it('marks the root when system-ui falls through, and adds nothing to the page', () => {
    measuring((family) => (family.includes('monospace') ? faces.mono : faces.sans));
    expect(dropSystemUiWhereMissing()).toBe(true);
    expect(document.documentElement.classList.contains(NO_SYSTEM_UI_CLASS)).toBe(true);
    expect(document.body.childElementCount).toBe(0);
  });

  it.each([
    ['system-ui names a font of its own', () => measuring((family) => (family.startsWith('system-ui') ? faces.desktop : faces.sans))],
    ['the page cannot measure text', () => vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null)],
  ])('keeps the stack where %s, whatever an earlier start found', (_case, arrange) => {
    document.documentElement.classList.add(NO_SYSTEM_UI_CLASS);
    arrange();
    expect(dropSystemUiWhereMissing()).toBe(false);
    expect(document.documentElement.classList.contains(NO_SYSTEM_UI_CLASS)).toBe(false);
  });
});
