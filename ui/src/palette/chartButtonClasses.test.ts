import { describe, expect, it } from 'vitest';
import { chartButtonClasses } from './chartButtonClasses';
import { getLadderThemeTokens } from './ladderThemeTokens';

const daylight = getLadderThemeTokens('daylight');
const midnight = getLadderThemeTokens('midnight');

describe('chart button classes', () => {
  it.each([
    ['a themed look, on', daylight, true, false, 'border border-green-700 bg-green-700/15 text-green-800'],
    ['a themed look, off', daylight, false, false,
      'border border-black/[0.44] bg-black/5 text-[#374151] hover:bg-black/10 hover:text-[#111827]'],
    ['a themed look, disabled while on', daylight, true, true, 'cursor-not-allowed border border-black/[0.44] bg-black/5 text-[#6b7280]'],
    ['the classic look, on', midnight, true, false, 'border border-green-500 bg-green-500/20 text-green-400'],
    ['the classic look, off', midnight, false, false,
      'border border-white/[0.35] bg-white/5 text-primary-400 hover:bg-white/10 hover:text-primary-200'],
    ['no look, disabled', null, false, true, 'cursor-not-allowed border border-white/[0.35] bg-white/5 text-primary-700'],
  ])('%s', (_name, tokens, active, disabled, classes) => {
    expect(chartButtonClasses(tokens, active, disabled)).toBe(classes);
  });
});
