import { describe, expect, it } from 'vitest';
import { closingStake } from './quickBet';
import { nextTriggerValue } from './triggerValue';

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
