import { describe, expect, it } from 'vitest';
import { closingStake } from './quickBet';
import { nextTriggerValue } from './triggerValue';
import { gridPlacements, marketTakesBets } from './dutching';

describe('bet entry rules', () => {
  it.each([
    ['a lay of 10 against a net of +10 closes it with a plain stake', 'LAY', true, 10, 10],
    ['a back against a net of −4 closes it', 'BACK', true, -4, 4],
    ['a back that adds to a positive net is a normal bet', 'BACK', true, 10, null],
    ['net closing off', 'LAY', false, 10, null],
  ] as const)('%s', (_, side, netActivated, tradeNet, stake) => expect(closingStake({ side, netActivated, tradeNet })).toBe(stake));

  it.each([
    ['7', 7],
    ['0', 4],
    ['abc', 4],
    ['2.5', 4],
    ['-3', 4],
  ])('a stop-loss value of %s stores %i', (typed, stored) => expect(nextTriggerValue(typed, 4)).toBe(stored));
});

describe('grid placements', () => {
  const stakes = {
    1: { selectionId: 1, price: 2.5, stake: 4 },
    2: { selectionId: 2, price: 3, stake: 3 },
    3: { selectionId: 3, price: 6, stake: '' },
  };

  it('dutching three runners where one has no stake places nothing', () => expect(gridPlacements('dutching', stakes)).toBeNull());

  it('bookmaking lays every selected runner at its price and stake', () => {
    const { 3: _none, ...priced } = stakes;
    expect(gridPlacements('bookmaking', priced)).toEqual([
      { side: 'LAY', price: 2.5, stake: 4, selectionId: 1 },
      { side: 'LAY', price: 3, stake: 3, selectionId: 2 },
    ]);
  });

  it.each([['CLOSED', false], ['suspended', false], ['REMOVED', false], ['OPEN', true]])('a %s market takes bets: %s', (status, takes) =>
    expect(marketTakesBets(status)).toBe(takes));
});
