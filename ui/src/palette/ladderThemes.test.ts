import { describe, expect, it } from 'vitest';
import { getLadderColourMode, getLadderThemeTokens, ladderThemeOptions, resolveLadderTheme } from './ladderThemeTokens';

describe('ladder themes', () => {
  it('falls back to midnight for an unknown or empty look', () => {
    expect(getLadderThemeTokens('sepia')).toBe(getLadderThemeTokens('midnight'));
    expect(getLadderColourMode({ marketGlobal: { ladderColourMode: 'sepia' } })).toBe('midnight');
    expect(resolveLadderTheme({ marketGlobal: { ladderColourMode: null } }).key).toBe('midnight');
    expect(getLadderThemeTokens('midnight').themeTable).toBe(false);
  });

  it('builds bright-legacy on the dark base with the light legacy sides', () => {
    const tokens = getLadderThemeTokens('bright-legacy');
    expect([tokens.mode, tokens.controlBg, tokens.backHex, tokens.layHex]).toEqual(['dark', 'bg-primary-800', '#93C5FD', '#FCA5A5']);
    expect([tokens.backText, tokens.layText]).toEqual(['text-black', 'text-black']);
  });

  it('takes bright tokens from the bright base and the rest from the dark one', () => {
    const tokens = getLadderThemeTokens('daylight');
    expect([tokens.mode, tokens.surfaceHex, tokens.chartMaColors, tokens.tradedBg]).toEqual(
      ['bright', '#f3f4f6', ['#713f12', '#86198f', '#164e63'], 'bg-green-700'],
    );
    expect(tokens.menuBgHex).toBe('#ffffff');
  });

  it('tints a dark theme menu from its own surface', () => {
    const tokens = getLadderThemeTokens('graphite');
    expect(tokens.menuBgHex).toBe('#1f2227');
    // White over the surface at 0.22: 0.22 × 255 + 0.78 × 0x1f = 80 (0x50), and so on.
    expect(tokens.menuActiveBgHex).toBe('#505357');
    expect(tokens.menuTextHex).toBe('#FFFFFF');
  });

  it('offers every theme in picker order with its colours', () => {
    expect(ladderThemeOptions.map((o) => o.value)).toEqual([
      'midnight', 'graphite', 'exchange', 'ticker', 'neon', 'dark-trading', 'dark-legacy', 'daylight', 'overcast', 'parchment',
      'turf', 'bright-legacy',
    ]);
    expect(ladderThemeOptions.find((o) => o.value === 'dark-trading')).toMatchObject({
      display: 'Dark Trading', mode: 'dark', darkMode: true, modernLadderColors: true, surfaceHex: '#1c1917',
    });
  });
});
