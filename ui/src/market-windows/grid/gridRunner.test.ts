import { describe, expect, it } from 'vitest';
import type { RunnerState } from '../../market-data';
import { displayedRunnerName, marketWeightOfMoney, referencePrice, runnerStatusTag, takesOneClickBet } from './gridRunner';
import { convertEntry, decimalOf, isSeedable, orderPriceOf, seedEntry } from './oddsEntry';

const runner = (fields: Record<string, unknown>) => ({ selectionId: '1', highest: { lay: 2.5 }, lowest: { back: 2.6 }, ...fields }) as unknown as RunnerState;

describe('one-click bets on the grid', () => {
  it.each([
    ['OPEN', 'ACTIVE', true],
    ['open', 'active', true],
    ['SUSPENDED', 'ACTIVE', false],
    ['CLOSED', 'ACTIVE', false],
    // the runner's status decides a removed runner, not the market's
    ['OPEN', 'REMOVED', false],
    ['OPEN', 'removed', false],
    ['REMOVED', 'ACTIVE', true],
  ])('market %s, runner %s: taken %s', (market, status, taken) => {
    expect(takesOneClickBet({ status: market }, runner({ status }))).toBe(taken);
  });
});

describe('grid runners', () => {
  it('tag winners, losers and removed runners only', () => {
    expect(runnerStatusTag(runner({ status: 'winner' }))).toEqual({ text: '[WINNER]', className: 'bg-green-400' });
    expect(runnerStatusTag(runner({ status: 'REMOVED' }))).toEqual({ text: '[REMOVED]', className: 'bg-red-500' });
    expect(runnerStatusTag(runner({ status: 'ACTIVE' }))).toBeNull();
  });

  it('dutching starts from the best back price, bookmaking from the best lay price', () => {
    expect(referencePrice(runner({}), 'dutching')).toBe(2.5);
    expect(referencePrice(runner({}), 'bookmaking')).toBe(2.6);
    expect(referencePrice(runner({ highest: { lay: 0 } }), 'dutching')).toBeUndefined();
    expect([isSeedable(1000.5), isSeedable(undefined), isSeedable(1000), isSeedable(1.01)]).toEqual([false, false, true, true]);
  });

  it('drops the cloth number the silks show', () => {
    const horse = runner({ runnerName: '3. Fast Lad', metadata: { COLOURS_FILENAME: 'c.jpg', CLOTH_NUMBER: '3' } });
    expect(displayedRunnerName(horse)).toBe('Fast Lad');
    expect(displayedRunnerName(runner({ runnerName: '3. Fast Lad', metadata: { CLOTH_NUMBER: '3' } }))).toBe('3. Fast Lad');
  });

  it('shares the market weight of money between back and lay', () => {
    expect(marketWeightOfMoney([runner({ wom: { back: 0.3, lay: 0.1 } }), runner({ wom: { back: 0.1, lay: 0.3 } })])).toEqual({ back: 0.5, lay: 0.5 });
    expect(marketWeightOfMoney([])).toEqual({ back: 0, lay: 0 });
  });
});

describe('odds entries', () => {
  it('keep the seeded decimal through a change of display type and back', () => {
    const seeded = seedEntry(2.62, 'decimal');
    const fractional = convertEntry(seeded, 'fractional');
    expect(decimalOf(fractional)).toBe(2.62);
    expect(decimalOf(convertEntry(fractional, 'decimal'))).toBe(2.62);
    expect(convertEntry(seeded, 'decimal')).toBe(seeded);
  });

  it('read typed prices in their type and give an order price only on a tick', () => {
    expect(decimalOf({ price: '3', oddsType: 'decimal' })).toBe(3);
    expect(decimalOf({ price: '+150', oddsType: 'american' })).toBe(2.5);
    expect(decimalOf({ price: '-200', oddsType: 'american' })).toBe(1.5);
    expect(decimalOf({ price: '50%', oddsType: 'percentage' })).toBe(2);
    expect(decimalOf({ price: '6/4', oddsType: 'fractional' })).toBe(2.5);
    expect(decimalOf({ price: 'x', oddsType: 'decimal' })).toBeNaN();
    expect(orderPriceOf({ price: '3.05', oddsType: 'decimal' })).toBe('3.05');
    expect(orderPriceOf({ price: '3.03', oddsType: 'decimal' })).toBe('');
  });
});
