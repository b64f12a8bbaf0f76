import { describe, expect, it } from 'vitest';
import { acceptsStakeText, customStakeInPlaceOfPreset, repairedStake, typedStakeValue } from './customStake';
import { createHoverStore } from './hoverStore';
import { pendingTriggerClass } from './pendingTriggerClass';
import { PNL_GREEN, PNL_GREEN_BRIGHT, PNL_RED, pnlClassWithTheme, pnlTextClass, shownPnl } from './pnlFigures';
import { cutLabel, stakePlanOf } from './stakePlans';

describe('shown profit and loss', () => {
  it.each([
    ['a profit of 95 with commission included', 95, 95, true, 95],
    ['a what-if of 105 nets 104.50', 105, 95, true, 104.5],
    ['without commission included the profit shows gross', 95, 95, false, 100],
    ['a loss is never grossed up', -10, -10, true, -10],
    ['absent amounts count as 0', null, null, true, 0],
  ])('%s', (_name, next, runner, included, expected) => expect(shownPnl(next, runner, 0.05, included)).toBeCloseTo(expected, 6));

  it.each([
    [12.3, false, PNL_GREEN],
    [12.3, true, PNL_GREEN_BRIGHT],
    [-0.01, false, PNL_RED],
    [0.004, false, ''],
    ['0.00', false, ''],
    ['-£3', false, PNL_RED],
    ['£3', false, PNL_GREEN],
  ])('pnlTextClass(%j, bright %s)', (value, bright, expected) => expect(pnlTextClass(value, bright)).toBe(expected));

  it('a theme with its own colours wins', () => {
    const theme = { pos: 'text-emerald-300', posBright: 'text-emerald-200', neg: 'text-rose-300', negBright: 'text-rose-200' };
    expect(pnlClassWithTheme(5, false, theme)).toBe('text-emerald-300');
    expect(pnlClassWithTheme(-5, true, theme)).toBe('text-rose-200');
    expect(pnlClassWithTheme(0, true, theme)).toBe('');
    expect(pnlClassWithTheme(-5, false, { pos: null })).toBe(PNL_RED);
  });
});

describe('custom stake text', () => {
  it.each([['2,5', true], ['12.', true], ['.5', true], ['abc', false], ['1.2.3', false], ['', true]])('accepts %j: %s', (text, ok) =>
    expect(acceptsStakeText(text)).toBe(ok));
  it('reads a comma as a point and nothing as 0', () => {
    expect(typedStakeValue('2,5')).toBe(2.5);
    expect(typedStakeValue('')).toBe(0);
    expect(typedStakeValue('0')).toBe(0);
  });
  it('leaving an empty field selects the custom value, else 1', () => {
    expect(repairedStake('', 0)).toBe(1);
    expect(repairedStake('', 7)).toBe(7);
    expect(repairedStake('3', 7)).toBe(3);
  });
});

describe('trigger marker colours', () => {
  const mark = (over: object) => ({ type: 'stop_loss', status: 'WATCHING', displayableUntil: null, lastVisibleStatus: 'WATCHING', ...over }) as never;
  it.each([
    ['a watching stop loss', [mark({})], 'bg-red-500'],
    ['placed, still on show in its last visible state', [mark({ status: 'PLACED', displayableUntil: 9, lastVisibleStatus: 'WAITING_MATCH' })], 'bg-red-400'],
    ['placed without a display deadline', [mark({ status: 'PLACED' })], 'bg-red-500'],
    ['a triggered tick offset', [mark({ type: 'tick_offset', status: 'TRIGGERED' })], 'bg-green-600 animate-pulse'],
    ['an unknown kind', [mark({ type: 'other' })], null],
    ['no triggers', [], null],
  ])('%s', (_name, triggers, expected) => expect(pendingTriggerClass(triggers)).toBe(expected));
});

describe('small pieces', () => {
  it('labels longer than 6 characters are cut', () => {
    expect(cutLabel('Liability')).toBe('Liabil.');
    expect(cutLabel('Stake')).toBe('Stake');
  });
  it('an unknown plan is the stake plan', () => expect(stakePlanOf('nonsense').value).toBe('stake'));
  it('hover stores tell listeners only of changes', () => {
    const store = createHoverStore<number>(1);
    let calls = 0;
    store.subscribe(() => (calls += 1));
    store.set(1);
    store.set((v) => v + 1);
    expect([store.getSnapshot(), calls]).toEqual([2, 1]);
  });
});

describe('the custom stake in place of hidden presets', () => {
  it.each([
    ['the preset 5 selected becomes the custom stake of 5', { id: 2, value: 5 }, { id: 0, value: 1 }, { id: 'custom', value: 5 }],
    ['nothing selected takes the last preset stake', null, { id: 1, value: 2 }, { id: 'custom', value: 2 }],
    ['nothing at all takes 1', null, null, { id: 'custom', value: 1 }],
    ['a custom stake stays as it is', { id: 'custom', value: 7 }, { id: 1, value: 2 }, null],
  ])('%s', (_what, selected, last, expected) => expect(customStakeInPlaceOfPreset(selected, last)).toEqual(expected));
});
