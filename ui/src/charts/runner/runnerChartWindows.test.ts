import { describe, expect, it } from 'vitest';
import { chartWindows, normaliseTimeframes } from '../timeframes/chartTimeframes';
import { chartFrom, DEFAULT_RUNNER_CHART_WINDOWS, resolveChartWindow, shownChartWindows, timeAxisRange, volumeAxisLabel } from './runnerChartWindows';

const byKey = (key: string) => DEFAULT_RUNNER_CHART_WINDOWS.find((w) => w.key === key)!;
const userWindows = chartWindows(normaliseTimeframes([{ id: 0, minutes: 3 }, { id: 1, minutes: 90 }]));

describe('runner chart windows', () => {
  it.each([
    ['a key of the current list', userWindows, '90m', '90m'],
    ['a default key the user list lacks', userWindows, '5m', '5m'],
    ['an unknown key falls back to all', userWindows, 'nonsense', 'all'],
    ['an empty list still gives a window', [], 'nonsense', 'all'],
  ])('%s', (_name, windows, key, expected) => expect(resolveChartWindow(windows, key).key).toBe(expected));

  it.each([
    ['a window with a span starts that long ago', byKey('2m'), null, { from: 1_000_000 - 120_000 }],
    ['the whole history has no start', byKey('all'), null, {}],
    ['in play before the in-play time is known asks nothing', byKey('inplay'), null, null],
    ['in play starts at the in-play time', byKey('inplay'), 500, { from: 500 }],
  ])('%s', (_name, window, inPlayAt, expected) => expect(chartFrom(window, 1_000_000, inPlayAt)).toEqual(expected));

  it.each([
    ['a wide chart keeps every window', DEFAULT_RUNNER_CHART_WINDOWS, false, ['1m', '2m', '5m', '10m', '1h', 'all', 'inplay']],
    ['a narrow one drops the one-minute window', DEFAULT_RUNNER_CHART_WINDOWS, true, ['2m', '5m', '10m', '1h', 'all', 'inplay']],
    ['four windows or fewer stay', DEFAULT_RUNNER_CHART_WINDOWS.slice(0, 4), true, ['1m', '2m', '5m', '10m']],
  ])('%s', (_name, windows, narrow, expected) => expect(shownChartWindows(windows, narrow).map((w) => w.key)).toEqual(expected));

  it.each([
    ['no points leave the axis open', null, byKey('5m'), null, {}],
    ['a span ends at the last point', 400_000, byKey('5m'), null, { min: 100_000, max: 400_000 }],
    ['in play runs from the in-play time', 400_000, byKey('inplay'), 250_000, { min: 250_000, max: 400_000 }],
    ['all is open', 400_000, byKey('all'), null, {}],
  ])('time axis: %s', (_name, lastT, window, inPlayAt, expected) => expect(timeAxisRange(lastT, window, inPlayAt)).toEqual(expected));

  it.each([[0, '0'], [999.4, '999'], [1000, '1k'], [12_600, '13k']])('volume %d reads %s', (value, text) =>
    expect(volumeAxisLabel(value)).toBe(text));
});
