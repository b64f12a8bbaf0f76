import { describe, expect, it } from 'vitest';
import {
  clearRunnerOverrideField, marketDefinitionsSeed, resolveMarketControls, resolveMarketDefinitions, resolveSelectedBetStake,
  resolveStoredBetStake, runnerOverrideKey, writeRunnerControl, type ControlChange, type StoredControls,
} from './runnerControls';

const presets = [{ id: 1, value: 2 }, { id: 2, value: 5 }];
const defaults = {
  orderType: 'LIMIT', betStakePlan: 'stake', persistenceType: 'lapse', hedge: true, chartMode: 'volume', chartTime: '2m', chartVolTime: '5m',
  chartOpen: false, tickOffset: { on: false, hedge: false, type: 'ticks', value: 6 }, stopLoss: { on: false, hedge: false, type: 'ticks', value: 4 },
  fillKill: { on: false, type: 'seconds', value: 0 },
};

describe('selected stake', () => {
  it.each([
    ['a custom stake with a text value', { id: 'custom', value: 'x' }, presets, { id: 'custom', value: 2 }],
    ['a custom stake without presets', { id: 'custom', value: 'x' }, [], { id: 'custom', value: 1 }],
    ['a custom stake', { id: 'custom', value: 7 }, presets, { id: 'custom', value: 7 }],
    ['a preset that no longer exists', { id: 9, value: 3 }, presets, presets[0]],
    ['a preset', { id: 2 }, presets, presets[1]],
    ['no stake', null, presets, presets[0]],
  ])('%s', (_name, stake, list, expected) => expect(resolveSelectedBetStake(stake, list)).toEqual(expected));

  it('takes the stored stake, else the last used one', () => {
    expect(resolveStoredBetStake({ storedSelectedBetStake: null, lastUsedRunnerControls: { selectedBetStake: { id: 2 } }, betStakeValues: presets })).toEqual(presets[1]);
  });
});

describe('market definitions', () => {
  it('lets the last used trigger fields win over the stored ones and checks persistence', () => {
    const resolved = resolveMarketDefinitions({
      storedDefinitions: { stopLoss: { value: 8 }, persistenceType: 'MARKET_ON_CLOSE' },
      lastUsedRunnerControls: { stopLoss: { value: 5 } }, settings: { marketGlobal: {} }, defaults,
    });
    expect(resolved.stopLoss).toEqual({ on: false, hedge: false, type: 'ticks', value: 5 });
    expect(resolved.persistenceType).toBe('lapse');
  });

  it.each([
    ['settings seed a new market', {}, {}, { defaultStakeType: 'profit', tickValueAsDefault: true, openRunnerChartByDefault: true }, { betStakePlan: 'profit', chartMode: 'live', chartOpen: true }],
    ['the last used controls come before the settings', {}, { betStakePlan: 'liability', chartOpen: true }, { openRunnerChartByDefault: false }, { betStakePlan: 'liability', chartOpen: false }],
    ['the last used hedge is not consulted', {}, { hedge: false }, {}, { hedge: true }],
  ])('%s', (_name, stored, last, marketGlobal, expected) =>
    expect(resolveMarketDefinitions({ storedDefinitions: stored, lastUsedRunnerControls: last, settings: { marketGlobal }, defaults })).toMatchObject(expected));
});

describe('runner controls', () => {
  const m = { ...defaults, hedge: true };
  it('with the global cash-out switch on (the default) hedge is the market\'s', () => {
    expect(resolveMarketControls({ marketDefinitions: m, marketSelectedBetStake: null, runnerOverrides: { hedge: false }, settings: {}, betStakeValues: presets }).hedge).toBe(true);
    expect(resolveMarketControls({ marketDefinitions: m, marketSelectedBetStake: null, runnerOverrides: { hedge: false }, settings: { marketGlobal: { globalCashout: false } }, betStakeValues: presets }).hedge).toBe(false);
  });

  it('with the global stake off two runners trade different stakes; on, both the market\'s', () => {
    const stake = (globalStake: boolean, override: Readonly<Record<string, unknown>>) =>
      resolveMarketControls({ marketDefinitions: m, marketSelectedBetStake: presets[0], runnerOverrides: override, settings: { marketGlobal: { globalStake } }, betStakeValues: presets }).selectedBetStake;
    expect([stake(false, { selectedBetStake: { id: 2 } }), stake(false, {})]).toEqual([presets[1], presets[0]]);
    expect(stake(true, { selectedBetStake: { id: 2 } })).toEqual(presets[0]);
  });
});

describe('stored control maps', () => {
  it('keys a runner override by market and selection', () => {
    expect([runnerOverrideKey('1.2', 3), runnerOverrideKey('', 3), runnerOverrideKey('1.2', null)]).toEqual(['1.2::3', '', '']);
  });

  it('clears a field from every runner of one market, dropping emptied entries, and keeps the map when nothing changes', () => {
    const map = { '1.2::3': { hedge: false }, '1.2::4': { hedge: true, chartOpen: true }, '1.5::3': { hedge: false } };
    expect(clearRunnerOverrideField({ overridesByRunner: map, marketId: '1.2', field: 'hedge' })).toEqual({ '1.2::4': { chartOpen: true }, '1.5::3': { hedge: false } });
    expect(clearRunnerOverrideField({ overridesByRunner: map, marketId: '1.9', field: 'hedge' })).toBe(map);
    expect(clearRunnerOverrideField({ overridesByRunner: map, marketId: '', field: 'hedge' })).toBe(map);
  });

  const seeded = { betStakePlan: 'profit', persistenceType: 'persist', chartMode: 'live', chartTime: '2m', chartVolTime: '5m', chartOpen: true };
  it.each([
    ['a market seen the first time stores what it resolved to', undefined, seeded],
    ['an unreadable entry is seeded as a new one', 'x', seeded],
    ['an older entry keeps its own controls and gains the missing ones', { betStakePlan: 'stake', hedge: false }, { ...seeded, betStakePlan: 'stake', hedge: false }],
    ['an entry that holds every seeded control stays as it is', seeded, null],
  ])('%s', (_what, stored, expected) =>
    expect(marketDefinitionsSeed(stored, { ...defaults, ...seeded, stopLoss: { value: 5 }, betStakeValues: presets })).toEqual(expected));
});

describe('writing a control', () => {
  const stored: StoredControls = {
    definitionsByMarket: { '1.1': { hedge: true } },
    stakeByMarket: { '1.1': { id: 1, value: 2 } },
    overridesByRunner: { '1.1::7': { hedge: false, selectedBetStake: { id: 2, value: 5 } }, '1.1::8': { hedge: false }, '1.2::7': { hedge: false } },
    lastUsed: {},
  };
  const write = (change: ControlChange, marketGlobal: Record<string, unknown> = {}) =>
    writeRunnerControl(stored, change, { marketGlobal, betStakeValues: presets, marketDefinitions: { ...defaults, hedge: true } });

  it('with the cash-out switch on (its default) a hedge change is the market\'s, and no runner of the market keeps its own', () => {
    const next = write({ marketId: '1.1', selectionId: 7, control: 'hedge', value: false });
    expect(next.definitionsByMarket['1.1']).toEqual({ hedge: false });
    expect(next.overridesByRunner).toEqual({ '1.1::7': { selectedBetStake: { id: 2, value: 5 } }, '1.2::7': { hedge: false } });
    expect(next.lastUsed).toEqual({ hedge: false });
  });

  it.each([
    ['the stake switch off: the runner\'s own stake', {}, { id: 1 }, { '1.1::7': { hedge: false, selectedBetStake: presets[0] } }, stored.stakeByMarket],
    ['the stake switch on: the market\'s stake, taken off the runners', { globalStake: true }, { id: 2 },
      { '1.1::7': { hedge: false }, '1.1::8': { hedge: false }, '1.2::7': { hedge: false } }, { '1.1': presets[1] }],
    ['a stake no preset holds: the market\'s stake', {}, { id: 9 }, { '1.1::7': { hedge: false, selectedBetStake: { id: 1, value: 2 } } }, stored.stakeByMarket],
    ['a custom stake with a text value: the market stake\'s value', {}, { id: 'custom', value: 'x' }, { '1.1::7': { hedge: false, selectedBetStake: { id: 'custom', value: 2 } } }, stored.stakeByMarket],
  ])('%s', (_what, marketGlobal, value, overrides, stakes) => {
    const next = write({ marketId: '1.1', selectionId: 7, control: 'selectedBetStake', value }, marketGlobal);
    expect(next.overridesByRunner).toMatchObject(overrides);
    expect(next.stakeByMarket).toEqual(stakes);
  });

  it.each([
    ['no market', { marketId: null, selectionId: 7, control: 'persistenceType', value: 'persist' } as const],
    ['an unknown control', { marketId: '1.1', selectionId: 7, control: 'colour' as never, value: 1 }],
  ])('changes nothing for %s', (_what, change) => expect(write(change)).toBe(stored));

  it('records a runner write without a selection only as last used, and an equal runner value nowhere new', () => {
    const bare = write({ marketId: '1.1', selectionId: null, control: 'persistenceType', value: 'persist' });
    expect(bare.overridesByRunner).toBe(stored.overridesByRunner);
    expect(bare.lastUsed).toEqual({ persistenceType: 'persist' });
    const same = write({ marketId: '1.1', selectionId: 8, control: 'hedge', value: false }, { globalCashout: false });
    expect(same.overridesByRunner).toBe(stored.overridesByRunner);
  });
});
