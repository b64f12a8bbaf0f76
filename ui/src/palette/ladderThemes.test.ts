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

describe('every theme', () => {
  it.each([
    ['midnight', 'Midnight', 'dark', false, '#203B68', '#681A1A', '#1c1917', 'text-white'],
    ['graphite', 'Graphite', 'dark', true, '#284e7a', '#7a2828', '#1f2227', 'text-white'],
    ['exchange', 'Exchange', 'dark', true, '#1652c9', '#be1e74', '#15263b', 'text-white'],
    ['ticker', 'Ticker', 'dark', true, '#0e7490', '#b3261e', '#0d130d', 'text-white'],
    ['neon', 'Neon', 'dark', true, '#2563eb', '#c0246c', '#0a0f1f', 'text-white'],
    ['dark-trading', 'Dark Trading', 'dark', false, '#203B68', '#681A1A', '#1c1917', 'text-white'],
    ['dark-legacy', 'Dark Legacy', 'dark', false, '#203B68', '#681A1A', '#1c1917', 'text-white'],
    ['daylight', 'Daylight', 'bright', true, '#1d4ed8', '#b91c1c', '#f3f4f6', 'text-[#111827]'],
    ['overcast', 'Overcast', 'bright', true, '#1d4ed8', '#b91c1c', '#dfe3e9', 'text-[#111827]'],
    ['parchment', 'Parchment', 'bright', true, '#1d4ed8', '#b91c1c', '#efe7d6', 'text-[#111827]'],
    ['turf', 'Turf', 'bright', true, '#1d4ed8', '#b91c1c', '#f3f8f1', 'text-[#111827]'],
    ['bright-legacy', 'Bright Legacy', 'dark', false, '#93C5FD', '#FCA5A5', '#1c1917', 'text-white'],
  ])('%s: %s on the %s base, own table %s, sides %s / %s, surface %s', (key, label, mode, table, back, lay, surface, text) => {
    const tokens = getLadderThemeTokens(key);
    expect([tokens.key, tokens.label, tokens.mode, tokens.themeTable, tokens.backHex, tokens.layHex, tokens.surfaceHex,
      tokens.controlText]).toEqual([key, label, mode, table, back, lay, surface, text]);
    // Dark themes tint their menus from their own surface.
    if (mode === 'dark') expect(tokens.menuBgHex).toBe(surface);
  });
});
