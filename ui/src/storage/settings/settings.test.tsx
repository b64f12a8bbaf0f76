import { act } from 'react';
import { toast } from 'react-toastify';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../../app/testing';
import { installErrorToastMute } from '../../utils';
import { defaultSettings } from './defaultSettings';
import { mergeById } from './mergeById';
import { mergeOverDefaults, type Tree } from './mergeOverDefaults';
import { normaliseSettings } from './normaliseSettings';
import { settingsCssVariables } from './settingsEffects';
import { applySettingsUpdates, setPath } from './settingsPath';
import { UserSettingsProvider, useUserSettings, type UserSettingsValue } from './UserSettingsProvider';

const DEFAULTS = defaultSettings as unknown as Tree;
const read = (stored: unknown) => mergeOverDefaults(DEFAULTS, stored);

describe('merge over defaults', () => {
  it('reads an empty or unreadable store exactly as the defaults', () => {
    expect(read({})).toEqual(defaultSettings);
    expect(read('not json')).toEqual(defaultSettings);
    expect(read(null)).toEqual(defaultSettings);
  });

  it('keeps stored values, lists whole, and members the defaults lack', () => {
    const stored = { global: { darkMode: false, extra: 1 }, ladderColumns: { active: ['back', 'lay'] }, mine: { a: 1 } };
    const tree = read(stored) as typeof defaultSettings & { mine: unknown; global: { extra: number } };
    expect(tree.global.darkMode).toBe(false);
    expect(tree.global.extra).toBe(1);
    expect(tree.global.language).toBe('en');
    expect(tree.ladderColumns.active).toEqual(['back', 'lay']);
    expect(tree.mine).toEqual({ a: 1 });
    expect(read(setPath(tree, 'global.hideBalance', true)).mine).toEqual({ a: 1 });
  });

  it('returns the stored object itself when nothing is missing', () => {
    const full = read({});
    expect(read(full)).toBe(full);
    expect(read(full).marketGlobal).toBe(full.marketGlobal);
  });
});

describe('paths', () => {
  it('copies only the levels on the path and creates lists for index parts', () => {
    const tree = read({});
    const next = setPath(tree, 'ladderColumns.width.back', 40);
    expect((next.ladderColumns as Tree).width).toEqual({ back: 40 });
    expect(next.global).toBe(tree.global);
    expect((tree.ladderColumns as Tree).width).toEqual({});
    expect(setPath({}, 'a.0.b', 1)).toEqual({ a: [{ b: 1 }] });
    expect(setPath({}, 'a[1]', 'x')).toEqual({ a: [undefined, 'x'] });
    expect(setPath({}, 'a.01', 1)).toEqual({ a: { '01': 1 } });
  });

  it('applies a list in order and skips entries without a text path', () => {
    const updates = [{ path: 'global.language', value: 'pt' }, { path: '', value: 1 }, { value: 2 }, { path: 'global.language', value: 'it' }];
    expect((applySettingsUpdates({}, updates as never).global as Tree).language).toBe('it');
  });
});

describe('normalisation on first read', () => {
  it.each([
    ['legacy fill width', { marketGlobal: { ladderWidthMode: 'fill' } }, { dynamicLadderWidth: true }],
    ['legacy fixed width', { marketGlobal: { ladderWidthMode: 'fixed' } }, { dynamicLadderWidth: false }],
    ['stake selection shown', { marketGlobal: { selectBetStakeLadder: true } }, { globalStake: false }],
    ['stake selection hidden', { marketGlobal: { selectBetStakeLadder: false, globalStake: null } }, { globalStake: true }],
    ['hedge column hidden', { marketGlobal: { showValuesOnHedgeColumnInLadder: false } }, { globalCashout: false }],
    ['bet panel as a number', { marketGlobal: { showBetPanelOnLadder: 0 } }, { showBetPanelOnLadder: false }],
  ])('converts %s', (_name, stored, expected) => {
    const { tree, changed } = normaliseSettings(stored);
    expect(changed).toBe(true);
    expect(tree.marketGlobal).toMatchObject(expected);
    expect(tree.marketGlobal).not.toHaveProperty('ladderWidthMode');
  });

  it('leaves a complete tree untouched and gives a new user the defaults', () => {
    const full = read({});
    expect(normaliseSettings(full)).toEqual({ tree: full, changed: false });
    expect(normaliseSettings(full).tree).toBe(full);
    expect(normaliseSettings({}).tree).toEqual(defaultSettings);
    expect(normaliseSettings({ marketGlobal: { globalStake: true, selectBetStakeLadder: true } }).tree.marketGlobal).toMatchObject({
      globalStake: true,
    });
  });
});

describe('CSS variables', () => {
  it.each([
    [30, '20px'],
    [3, '9px'],
    ['', '12px'],
    ['abc', '12px'],
    [14, '14px'],
  ])('order font %j gives %s', (size, px) => {
    expect(settingsCssVariables(setPath(read({}), 'marketGlobal.orderFontPx', size))['--qx-order-font']).toBe(px);
  });

  it('takes panel heights, flash colours and the active look skin', () => {
    let tree = setPath(read({}), 'marketGlobal.ladderBetPanelHeight', 0);
    tree = setPath(tree, 'marketGlobal.ladderChartHeight', 90);
    tree = setPath(tree, 'marketGlobal.ladderSkin.midnight', { backCell: '#112233', layEmpty: '#445566' });
    expect(settingsCssVariables(tree)).toMatchObject({
      '--qx-bet-h': '125px',
      '--qx-chart-h': '90px',
      '--qx-matched-flash': '#facc15',
      '--qx-back': '#112233',
      '--qx-lay': '',
      '--qx-empty-lay': '#445566',
    });
  });
});

describe('UserSettingsProvider', () => {
  let value: UserSettingsValue;
  function Capture() {
    value = useUserSettings();
    return null;
  }
  beforeEach(() => localStorage.clear());
  afterEach(cleanup);

  it('stores legacy repairs at mount, applies page effects and toggles by path', async () => {
    localStorage.setItem('settings', JSON.stringify({ global: { darkMode: false }, marketGlobal: { ladderWidthMode: 'fill', orderFontPx: 30 } }));
    await render(
      <UserSettingsProvider>
        <Capture />
      </UserSettingsProvider>,
    );
    expect(value.settings.marketGlobal.dynamicLadderWidth).toBe(true);
    expect(JSON.parse(localStorage.getItem('settings')!).marketGlobal).not.toHaveProperty('ladderWidthMode');
    const root = document.documentElement;
    expect(root.classList.contains('dark')).toBe(false);
    expect(root.style.getPropertyValue('--qx-order-font')).toBe('20px');
    await act(async () => value.updateSettings('global.darkMode', undefined, true));
    expect(root.classList.contains('dark')).toBe(true);
    await act(async () => value.updateMultipleSettings([{ path: 'global.hideBalance', value: true }, { path: 'marketGlobal.colors.countdown', value: '' }]));
    expect(value.settings.global.hideBalance).toBe(true);
    expect(root.style.getPropertyValue('--qx-countdown')).toBe('');
  });

  it('reads an empty store as the defaults without writing anything', async () => {
    await render(
      <UserSettingsProvider>
        <Capture />
      </UserSettingsProvider>,
    );
    expect(value.settings).toEqual(defaultSettings);
    expect(localStorage.getItem('settings')).toBeNull();
  });

  it('drops error toasts while "global.blockMarketErrors" is on', async () => {
    const showError = toast.error;
    const shown = vi.fn(() => 'toast');
    toast.error = shown as unknown as typeof toast.error;
    installErrorToastMute();
    localStorage.setItem('settings', JSON.stringify({ global: { blockMarketErrors: true } }));
    await render(
      <UserSettingsProvider>
        <Capture />
      </UserSettingsProvider>,
    );
    toast.error('Cannot move bets across markets');
    expect(shown).not.toHaveBeenCalled();
    await act(async () => value.updateSettings('global.blockMarketErrors', false));
    toast.error('No position to close');
    expect(shown).toHaveBeenCalledWith('No position to close', undefined);
    toast.error = showError;
  });

  it('fails outside its provider', async () => {
    await expect(render(<Capture />)).rejects.toThrow('useUserSettings must be used within a UserSettingsProvider');
  });
});

it('merges lists by id, the second list winning', () => {
  expect(mergeById([{ id: 1, a: 1, b: 1 }, { id: 2, a: 2 }], [{ id: '1', b: 9 } as never, { id: 3, a: 3 }])).toEqual([
    { id: '1', a: 1, b: 9 },
    { id: 2, a: 2 },
    { id: 3, a: 3 },
  ]);
});
