import type { LadderThemeOption } from '../../palette';

const LEGACY_PREVIEW = Object.freeze({ back: '#93C5FD', lay: '#FCA5A5' });

/** The settings a chosen ladder theme sets, as [dot path, value] pairs; none without a theme. */
export function themeChoiceToSettings(option: LadderThemeOption | null | undefined): [string, unknown][] {
  if (!option) return [];
  return [
    ['marketGlobal.ladderColourMode', option.value],
    ['global.darkMode', option.darkMode ?? option.mode !== 'bright'],
    ['marketGlobal.modernLadderColors', option.modernLadderColors ?? true],
  ];
}

/** The back and lay colours a theme's preview shows. */
export function themePreviewColours(option: LadderThemeOption): { back: string; lay: string } {
  const modern = option.modernLadderColors ?? true;
  const dark = option.darkMode ?? option.mode !== 'bright';
  if (modern || !dark) return { back: option.backHex ?? LEGACY_PREVIEW.back, lay: option.layHex ?? LEGACY_PREVIEW.lay };
  return LEGACY_PREVIEW;
}
