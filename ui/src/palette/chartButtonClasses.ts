import type { ThemeTokens } from './ladderThemes';

type ButtonState = 'on' | 'off' | 'disabled';

const FIXED: Readonly<Record<ButtonState, string>> = {
  on: 'border border-green-500 bg-green-500/20 text-green-400',
  off: 'border border-white/[0.35] bg-white/5 text-primary-400 hover:bg-white/10 hover:text-primary-200',
  disabled: 'cursor-not-allowed border border-white/[0.35] bg-white/5 text-primary-700',
};

const THEMED: Readonly<Record<ButtonState, readonly string[]>> = {
  on: ['chartBtnOnBorder', 'chartBtnOnBg', 'chartBtnOnText'],
  off: ['chartBtnBorder', 'chartBtnBg', 'chartBtnText', 'chartBtnHoverBg', 'chartBtnHoverText'],
  disabled: ['chartBtnBorder', 'chartBtnBg', 'chartMutedText'],
};

const LEADING: Readonly<Record<ButtonState, readonly string[]>> = { on: ['border'], off: [], disabled: ['cursor-not-allowed'] };

/** The classes of a chart toggle button: a disabled button reads disabled whether or not it is on. */
export function chartButtonClasses(tokens: ThemeTokens | null | undefined, active: boolean, disabled: boolean): string {
  const state: ButtonState = disabled ? 'disabled' : active ? 'on' : 'off';
  if (tokens?.themeTable !== true) return FIXED[state];
  const classes = THEMED[state].map((name) => tokens[name]).filter((value): value is string => typeof value === 'string' && !!value);
  return [...LEADING[state], ...classes].join(' ');
}
