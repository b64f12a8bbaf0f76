import { describe, expect, it } from 'vitest';
import {
  dynamicMarketWindowWidth, fitLadders, fixedMarketWindowWidth, ladderBodyWidth, ladderColumnWidth, perLadderWidth, widthRow,
} from './windowWidths';

describe('width table', () => {
  it.each([
    [1, 42, 264, 250, 0], [2, 45, 283, 269, 0], [3, 48, 301, 288, 0], [4, 53, 334, 321, 0], [5, 58, 367, 354, 0],
    [6, 64, 401, 388, 1], [7, 68, 426, 413, 1], [8, 72, 451, 438, 1], [9, 76, 476, 463, 2], [10, 80, 501, 488, 2],
    [0, 48, 301, 288, 0], [11, 48, 301, 288, 0], [undefined, 48, 301, 288, 0], [2.5, 48, 301, 288, 0],
  ])('row width %s: cell %s, window %s, inner %s, extra %s', (rowWidth, cell, window, inner, extra) => {
    expect(widthRow(rowWidth)).toEqual({ cell, window, inner, extra });
  });

  it.each([
    ['three ladders, no panels', { runnerCount: 3 }, 898],
    ['with the helper panel', { runnerCount: 3, helperPanel: true }, 1122],
    ['with a 320 matrix panel', { runnerCount: 3, matrixPanel: { width: 320 } }, 1232],
    ['a matrix panel without a width', { runnerCount: 3, matrixPanel: { width: -1 } }, 1232],
    ['no runners counts as one ladder', { runnerCount: 0 }, 302],
  ])('fixed market window width, %s', (_name, panels, expected) => {
    expect(fixedMarketWindowWidth(3, panels)).toBe(expected);
  });

  it('dynamic widths round, and the per-ladder width inverts them', () => {
    expect(dynamicMarketWindowWidth(250.4, { runnerCount: 2 })).toBe(513);
    expect(dynamicMarketWindowWidth(-5, { runnerCount: 2 })).toBe(12);
    expect(perLadderWidth(898, { runnerCount: 3 })).toBe(294);
    expect(perLadderWidth(10, { runnerCount: 3, helperPanel: true })).toBe(0);
  });

  it('column and body widths', () => {
    expect(ladderColumnWidth({ width: 6, activeColumns: 3, includeUndockedExtra: true })).toBe(129);
    expect(ladderColumnWidth({ width: 3, activeColumns: 0, includeUndockedExtra: false })).toBe(48);
    expect(ladderBodyWidth(3, true)).toBe(294);
    expect(ladderBodyWidth(3, false)).toBe(288);
  });

  it.each([
    [898, 3, 6, { runnerWidth: 296, cellWidth: 48, contentWidth: 288, minimapWidth: 8, totalRunnerGap: 8 }],
    [5, 1, 6, { runnerWidth: 5, cellWidth: 0, contentWidth: 0, minimapWidth: 5, totalRunnerGap: 0 }],
    [0, 2, 6, { runnerWidth: 0, cellWidth: 0, contentWidth: 0, minimapWidth: 0, totalRunnerGap: 4 }],
  ])('fits %s pixels to %s ladders of %s columns', (available, n, columns, expected) => {
    expect(fitLadders(available, n, columns)).toEqual(expected);
  });
});
