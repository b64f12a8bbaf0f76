import { describe, expect, it } from 'vitest';
import { matchShortcut } from './marketShortcuts';

const settings = {
  active: true,
  centerAllLadders: { key: 'h', on: true },
  cancelBackUnmatchedBets: { key: 'b', on: true },
  callTrade: { key: 't', on: false },
  changeToStake: { key: 'b', on: true },
  stakeHotkeys: { on: false, selectDynamicStakeKey: '0', keys: ['1', '2'] },
};

describe('market shortcuts', () => {
  it.each([
    ['H', false, { kind: 'shortcuts', run: ['centerAllLadders'], stopped: true }],
    ['b', false, { kind: 'shortcuts', run: ['cancelBackUnmatchedBets'], stopped: true }],
    ['b', true, { kind: 'shortcuts', run: ['cancelBackUnmatchedBets', 'changeToStake'], stopped: true }],
    ['t', false, { kind: 'none' }],
    ['q', false, { kind: 'none' }],
  ] as const)('%s (keep comparing: %s)', (key, keep, match) => expect(matchShortcut(key, settings, keep)).toEqual(match));

  it('takes stake hotkeys instead while they are on', () => {
    const on = { ...settings, stakeHotkeys: { ...settings.stakeHotkeys, on: true } };
    expect(matchShortcut('0', on, false)).toEqual({ kind: 'dynamicStake' });
    expect(matchShortcut('2', on, false)).toEqual({ kind: 'stakePreset', index: 1 });
    expect(matchShortcut('h', on, false)).toEqual({ kind: 'none' });
  });
});
