import { describe, expect, it } from 'vitest';
import { getLadderThemeTokens } from './ladderThemeTokens';
import { getThemeMenuStyles } from './themeMenuStyles';

describe('theme menu styles', () => {
  it('takes the menu colours of the theme, once per token set', () => {
    const tokens = getLadderThemeTokens('daylight');
    expect(getThemeMenuStyles(tokens)).toEqual({
      panel: { backgroundColor: '#ffffff', color: '#111827' },
      itemColor: '#111827',
      active: { backgroundColor: '#d1d5db', color: '#111827' },
      divider: '#e5e7eb',
    });
    expect(getThemeMenuStyles(tokens)).toBe(getThemeMenuStyles(tokens));
  });

  it('falls back to the stone menu where the theme names no colour', () => {
    expect(getThemeMenuStyles({ menuBgHex: '', menuTextHex: null })).toEqual({
      panel: { backgroundColor: '#e7e5e4', color: '#292524' },
      itemColor: '#1c1917',
      active: { backgroundColor: '#57534e', color: '#ffffff' },
      divider: '#d6d3d1',
    });
  });
});
