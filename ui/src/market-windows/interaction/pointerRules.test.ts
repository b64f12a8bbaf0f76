import { describe, expect, it } from 'vitest';
import {
  CLICK_SUPPRESSION_MS, clickAction, movedPastThreshold, placementSide, pressAction, releaseAction, releaseCounts, rowUnderPointer,
  type Cell, type PointerSettings, type PressRecord,
} from './pointerRules';

const up: PointerSettings = {
  placeBetOnClick: 'clickUp', dragToReprice: true, centerLadderOnColumnClick: true, invertedColorsInLadder: false, showBetsOnOddCell: true,
};
const down: PointerSettings = { ...up, placeBetOnClick: 'clickDown' };
const traded: PointerSettings = { ...up, showBetsOnOddCell: false };
const cell = (columnKey: Cell['columnKey'], rowIndex = 10): Cell => ({ columnKey, rowIndex });
const press = (columnKey: Cell['columnKey'], rowIndex = 10, scrollTop = 0): PressRecord => ({ columnKey, rowIndex, scrollTop });

describe('press', () => {
  it.each([
    ['back in click-down places', cell('back'), down, false, { kind: 'place', column: 'back', diagnostic: 'down-back' }],
    ['lay in click-down places', cell('lay'), down, false, { kind: 'place', column: 'lay', diagnostic: 'down-lay' }],
    ['back in click-up waits', cell('back'), up, false, { kind: 'none' }],
    ['a bet in the price column arms a drag', cell('center'), up, true, { kind: 'arm-drag' }],
    ['an empty price cell does not', cell('center'), up, false, { kind: 'none' }],
    ['no drag with repricing off', cell('center'), { ...up, dragToReprice: false }, true, { kind: 'none' }],
    ['bet marks in the traded column arm there', cell('traded'), traded, true, { kind: 'arm-drag' }],
    ['not in the price column then', cell('center'), traded, true, { kind: 'none' }],
    ['pnl and history do nothing', cell('pnl'), down, false, { kind: 'none' }],
    ['outside the rows', null, down, false, { kind: 'none' }],
  ])('%s', (_name, hit, settings, canArm, expected) => expect(pressAction(hit, settings, canArm)).toEqual(expected));
});

describe('release', () => {
  const at = (hit: Cell | null, pressed: PressRecord | null, scrollTop = 0, now = 1000, suppressUntil = 0) =>
    ({ cell: hit, press: pressed, scrollTop, now, suppressUntil });
  it.each([
    ['same cell places', at(cell('back'), press('back')), up, { kind: 'place', column: 'back', diagnostic: 'up-back' }],
    ['another row of the column without scroll places there', at(cell('back', 9), press('back')), up, { kind: 'place', column: 'back', diagnostic: 'up-back' }],
    ['the ladder scrolled: only the pressed cell counts', at(cell('back', 9), press('back'), 40), up, { kind: 'refuse', diagnostic: 'drop-back' }],
    ['the pressed cell after a scroll still places', at(cell('back'), press('back'), 40), up, { kind: 'place', column: 'back', diagnostic: 'up-back' }],
    ['pressed on lay, released on back', at(cell('back'), press('lay')), up, { kind: 'refuse', diagnostic: 'drop-back' }],
    ['pressed on the price column, released on back', at(cell('back'), press('center')), up, { kind: 'refuse', diagnostic: 'drop-back' }],
    ['without a press', at(cell('back'), null), up, { kind: 'none' }],
    ['in click-down mode', at(cell('back'), press('back')), down, { kind: 'none' }],
    ['inside the suppression window', at(cell('back'), press('back'), 0, 1000, 1001), up, { kind: 'none' }],
    ['at its end', at(cell('back'), press('back'), 0, 1000, 1000), up, { kind: 'place', column: 'back', diagnostic: 'up-back' }],
    ['on a non-side cell', at(cell('center'), press('center')), up, { kind: 'none' }],
  ])('%s', (_name, moment, settings, expected) => expect(releaseAction(moment, settings)).toEqual(expected));
});

describe('click', () => {
  const at = (hit: Cell | null, pressed: PressRecord | null, scrollTop = 0, suppressUntil = 0) =>
    ({ cell: hit, press: pressed, scrollTop, now: 1000, suppressUntil });
  it.each([
    ['pnl closes', at(cell('pnl'), press('pnl')), up, 'close'],
    ['pnl after the ladder moved away does not', at(cell('pnl', 3), press('pnl'), 20), up, 'none'],
    ['pnl pressed elsewhere does not', at(cell('pnl'), press('back')), up, 'none'],
    ['price cell with bets cancels, else centres', at(cell('center'), press('center')), up, 'cancel-then-centre'],
    ['price cell without a press centres', at(cell('center'), null), up, 'centre'],
    ['price cell without a press and centring off', at(cell('center'), null), { ...up, centerLadderOnColumnClick: false }, 'none'],
    ['price cell when marks are in traded centres', at(cell('center'), press('center')), traded, 'centre'],
    ['traded with marks there cancels', at(cell('traded'), press('traded')), traded, 'cancel'],
    ['traded without marks there', at(cell('traded'), press('traded')), up, 'none'],
    ['side cells do nothing on click', at(cell('back'), press('back')), up, 'none'],
    ['history does nothing', at(cell('history'), press('history')), up, 'none'],
    ['a click just after a drop is ignored', at(cell('center'), press('center'), 0, 1000 + CLICK_SUPPRESSION_MS), up, 'none'],
  ])('%s', (_name, moment, settings, expected) => expect(clickAction(moment, settings)).toBe(expected));
});

describe('small rules', () => {
  it.each([
    [0, 0, 4, 0, false],
    [0, 0, 3, 3, false],
    [0, 0, 3, 4, true],
    [0, 0, 0, -5, true],
  ])('from (%i,%i) to (%i,%i) drags: %s', (sx, sy, x, y, expected) => expect(movedPastThreshold(sx, sy, x, y)).toBe(expected));

  it('inverted colours place the other side', () => {
    expect(placementSide('back', false)).toBe('back');
    expect(placementSide('back', true)).toBe('lay');
    expect(placementSide('lay', true)).toBe('back');
  });

  it('the row under the pointer counts the scroll', () => {
    expect(rowUnderPointer(150, 100, 0, 20)).toBe(2);
    expect(rowUnderPointer(150, 100, 400, 20)).toBe(22);
  });

  it('a release needs a press', () => expect(releaseCounts(null, cell('back'), 0)).toBe(false));
});
