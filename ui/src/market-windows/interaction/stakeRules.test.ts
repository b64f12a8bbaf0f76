import { describe, expect, it } from 'vitest';
import {
  closingOrder, NO_EXPOSURE_TEXT, NO_POSITION_TEXT, NO_STAKE_TEXT, placementStake, STAKE_NOT_POSITIVE_TEXT, stakeFromPlan,
} from './stakeRules';

const base = { side: 'back' as const, price: 3, stakeValue: 10, stakePlan: 'stake' as const, netActivated: false, tradeNet: 0 };

describe('placement stake', () => {
  it.each([
    ['the selected stake', base, 10],
    ['profit on a back: per unit of odds', { ...base, stakePlan: 'profit' as const }, 5],
    ['profit on a lay: as it is', { ...base, side: 'lay' as const, stakePlan: 'profit' as const }, 10],
    ['liability on a lay: per unit of odds', { ...base, side: 'lay' as const, stakePlan: 'liability' as const }, 5],
    ['exposure on either side', { ...base, side: 'lay' as const, stakePlan: 'exposure' as const }, 5],
    ['net short of 3.5 backs 3.5 whatever the stake', { ...base, netActivated: true, tradeNet: -3.5, stakePlan: 'profit' as const }, 3.5],
    ['net long lays the net', { ...base, side: 'lay' as const, netActivated: true, tradeNet: 4 }, 4],
    ['net long does not change a back', { ...base, netActivated: true, tradeNet: 4 }, 10],
    ['net switch off ignores the net', { ...base, tradeNet: -3.5 }, 10],
  ])('%s', (_name, inputs, stake) => expect(placementStake(inputs)).toEqual({ ok: true, stake }));

  it.each([0, -2, Number.NaN])('a stake of %s is refused with a message', (stakeValue) => {
    expect(placementStake({ ...base, stakeValue })).toEqual({ ok: false, text: STAKE_NOT_POSITIVE_TEXT });
  });

  it('leaves a plain stake plan alone', () => expect(stakeFromPlan(7, 'stake', 'lay', 4)).toBe(7));
});

describe('closing order', () => {
  it.each([
    ['hedge: lay off a long exposure', { exposure: 20, net: 5, hedge: true, price: 4 }, { ok: true, side: 'LAY', size: 5 }],
    ['hedge: back a short exposure', { exposure: -7, net: -2, hedge: true, price: 3 }, { ok: true, side: 'BACK', size: 2.33 }],
    ['hedge with no exposure', { exposure: 0, net: 3, hedge: true, price: 3 }, { ok: false, text: NO_EXPOSURE_TEXT }],
    ['free: the net stake', { exposure: 12, net: -4.256, hedge: false, price: 3 }, { ok: true, side: 'LAY', size: 4.26 }],
    ['free with no net', { exposure: 12, net: 0, hedge: false, price: 3 }, { ok: false, text: NO_STAKE_TEXT }],
    ['free with a net but no exposure side', { exposure: 0, net: 3, hedge: false, price: 3 }, { ok: false, text: NO_POSITION_TEXT }],
    ['a size that rounds to 0', { exposure: 0.001, net: 0, hedge: true, price: 3 }, { ok: false, text: NO_STAKE_TEXT }],
  ])('%s', (_name, position, expected) => expect(closingOrder(position)).toEqual(expected));
});
