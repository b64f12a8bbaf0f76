import { describe, expect, it } from 'vitest';
import { acceptShortcutKey, clearDuplicateShortcutKey, shortcutKeyLabel } from './shortcutKeys';

describe('acceptShortcutKey', () => {
  it.each([
    ['K', 'k'], ['x', 'x'], ['7', '7'], [' ', ' '], ['Enter', 'enter'], ['F1', 'f1'], ['F12', 'f12'],
    ['F13', null], ['Shift', null], ['Tab', null], ['/', null], ['-', null], ['é', null], ['Escape', null], ['F0', null],
  ])('takes %j as %j', (key, stored) => {
    expect(acceptShortcutKey(key)).toBe(stored);
  });
});

describe('shortcutKeyLabel', () => {
  it.each([[' ', 'Space'], ['enter', 'Enter'], ['f5', 'F5'], ['k', 'K'], [null, '—'], ['', '—']])('shows %j as %j', (key, label) => {
    expect(shortcutKeyLabel(key)).toBe(label);
  });
});

describe('clearDuplicateShortcutKey', () => {
  const settings = {
    shortcuts: {
      active: true,
      cancelAllPendingBets: { on: true, key: 'x' },
      centerAllLadders: { on: true, key: 'h' },
      changeToStake: { on: false, key: '1' },
      stakeHotkeys: { on: false, selectDynamicStakeKey: '0', keys: ['1', '2', '3'] },
    },
  };
  const writes = (key: string | null) => {
    const seen: [string, unknown][] = [];
    clearDuplicateShortcutKey(settings, (path, value) => seen.push([path, value]), key);
    return seen;
  };

  it.each([
    ['x', [['shortcuts.cancelAllPendingBets.key', null]]],
    ['1', [['shortcuts.changeToStake.key', null], ['shortcuts.stakeHotkeys.keys[0]', null]]],
    ['0', [['shortcuts.stakeHotkeys.selectDynamicStakeKey', null]]],
    ['q', []],
    ['', []],
    [null, []],
  ])('clears %j from every binding that has it', (key, expected) => {
    expect(writes(key)).toEqual(expected);
  });
});
