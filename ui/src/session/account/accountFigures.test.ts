import { describe, expect, it } from 'vitest';
import { createLocationService } from '../../palette';
import { accountFigures } from './accountFigures';

const gbp = createLocationService({ currencyCode: 'GBP' }).formatCurrency;

describe('the balance and exposure of the top bar', () => {
  it.each([
    [{ availableToBetBalance: 1234.5, exposure: -20 }, '£1234.50', '-£20.00', false],
    [{ availableToBetBalance: 250000, exposure: -20 }, '£250.00K', '-£0.02K', false],
    [{ availableToBetBalance: -1500000, exposure: 0 }, '-£1.50M', '£0.00K', true],
    [{ availableToBetBalance: 2e9, exposure: 3e9 }, '£2.00B', '£3.00B', false],
    [{}, '£0.00', '£0.00', false],
  ])('%j shows %s and %s', (funds, balance, exposure, negative) => {
    const figures = accountFigures(funds, (value) => gbp(value));
    expect([figures.balance, figures.exposure, figures.negative]).toEqual([balance, exposure, negative]);
  });

  it('shows the short labels only while both values fit in twelve characters', () => {
    expect(accountFigures({ availableToBetBalance: 5, exposure: 0 }, (v) => gbp(v)).withLabels).toBe(true);
    expect(accountFigures({ availableToBetBalance: 51234.5, exposure: -2000 }, (v) => gbp(v)).withLabels).toBe(false);
  });
});
