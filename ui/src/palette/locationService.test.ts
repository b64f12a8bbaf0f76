import { describe, expect, it } from 'vitest';
import { createLocationService } from './locationService';

const gbp = createLocationService();

describe('locationService', () => {
  it.each([
    ['en-US', 'GBP', 1234567.891, true, '£1,234,567.89'],
    ['pt_BR', 'BRL', 1234567.891, true, 'R$\u00a01.234.567,89'],
    ['en-US', 'GBP', 1234.5, false, '£1234.50'],
  ])('formatCurrency in %s %s of %s (grouping %s)', (localeCode, currencyCode, value, grouping, text) => {
    const service = createLocationService({ localeCode, currencyCode });
    expect(service.formatCurrency(value, 2, grouping)).toBe(text);
  });

  it('keeps the locale group mark where the decimal mark is also "."', () => {
    const text = createLocationService({ localeCode: 'de-CH', currencyCode: 'CHF' }).formatCurrency(1234.5, 2, true);
    expect(text).toBe(new Intl.NumberFormat('de-CH', { style: 'currency', currency: 'CHF' }).format(1234.5));
    expect(text).toMatch(/1\D234\.50/);
    expect(text).not.toContain('1.234');
  });

  it.each([
    [12345, '£12.3k'],
    [-25000, '-£25k'],
    [150, '£150'],
    [12.5, '£12.50'],
    [0, '£0.00'],
  ])('formatBetStake(%s) = %s', (value, text) => {
    expect(gbp.formatBetStake(value)).toBe(text);
  });

  it.each([
    ['en-US', 12.5, { currency: '£', amount: '12.50', symbolFirst: true }],
    ['pt-PT', 12.5, { currency: '\u00a0£', amount: '12,50', symbolFirst: false }],
    ['en-US', 12345, { currency: '£', amount: '12.3k', symbolFirst: true }],
  ])('formatBetStakeParts in %s of %s', (localeCode, value, parts) => {
    expect(createLocationService({ localeCode }).formatBetStakeParts(value)).toEqual(parts);
  });

  it.each([
    [0, '0'],
    [0.5, '0.5'],
    [12.345, '12.35'],
    [123456, '123K'],
    [1234.5, '1.23K'],
  ])('formatNumberOverwrite(%s) = %s', (value, text) => {
    const result = gbp.formatNumberOverwrite(value);
    expect(result).toBe(text);
    expect(result.length).toBeLessThanOrEqual(5);
  });

  it.each([
    [120, 0, '120'],
    [500, 0, '500'],
    [10.1, 2, '10.1'],
    [20, 2, '20'],
    [1234, 0, '1234'],
  ])('formatNumberOverwrite(%s, %s digits) = %s', (value, digits, text) => {
    expect(gbp.formatNumberOverwrite(value, digits)).toBe(text);
  });

  it('shows the currency symbol alone', () => {
    expect(gbp.shortCurrency()).toBe('£');
    expect(createLocationService({ currencyCode: 'EUR', localeCode: 'pt-PT' }).shortCurrency()).toBe('€');
  });
});
