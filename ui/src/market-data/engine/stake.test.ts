// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { calculateProfit } from './stake';

describe('stake calculator', () => {
  it.each([
    [{ side: 'lay', odd: 3, size: 10 }, { stake: '10.00', profitLiability: '20.00' }],
    [{ side: 'lay', odd: 3, size: 10, betType: 'liability' }, { stake: '5.00', profitLiability: '10.00' }],
    [{ side: 'back', odd: 3, size: 10 }, { stake: '10.00', profitLiability: '20.00' }],
    [{ side: 'BACK', odd: 3, size: 10, betType: 'profit' }, { stake: '5.00', profitLiability: '10.00' }],
    [{ side: 'back', odd: 5, size: 10, betType: 'exposure' }, { stake: '2.50', profitLiability: '10.00' }],
    [{ side: 'back', odd: 3, size: 10, betType: 'liability' }, { stake: '10.00', profitLiability: '20.00' }],
  ])('%o gives %o', (request, expected) => {
    expect(calculateProfit(request)).toEqual({ odd: request.odd, ...expected });
  });
});
