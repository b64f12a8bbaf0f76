import { afterEach, describe, expect, it, vi } from 'vitest';
import { applyCurrencyCode, calculateProfit, createUid, currencySymbol, hash, oddToPercentage, roundWithZero } from '.';

describe('number rules', () => {
  it.each([
    [1.005, 2, 1],
    [-0.001, 2, 0],
    [2.345, 1, 2.3],
    [12.3456, undefined, 12.35],
  ])('roundWithZero(%s, %s) = %s', (value, decimals, expected) => {
    expect(Object.is(roundWithZero(value, decimals), expected)).toBe(true);
  });

  it.each([
    [3, 33],
    [1.5, 67],
    ['-', 0],
    [undefined, 100],
    [null, 0],
  ])('oddToPercentage(%s) = %s', (odds, expected) => {
    expect(oddToPercentage(odds)).toBe(expected);
  });

  it.each([
    [{ side: 'lay', odd: 3, size: 10 }, { odd: 3, profitLiability: '20.00', stake: '10.00' }],
    [{ side: 'back', odd: 3, size: 10 }, { odd: 3, profitLiability: '20.00', stake: '10.00' }],
    [{ side: 'LAY', odd: 3, size: 10, betType: 'liability' }, { odd: 3, profitLiability: '10.00', stake: '5.00' }],
    [{ side: 'back', odd: 5, size: 8, betType: 'profit' }, { odd: 5, profitLiability: '8.00', stake: '2.00' }],
    [{ side: 'back', odd: 3, size: 10, betType: 'liability' }, { odd: 3, profitLiability: '20.00', stake: '10.00' }],
    [{ side: 'lay', odd: 2, size: 4, betType: 'exposure' }, { odd: 2, profitLiability: '4.00', stake: '4.00' }],
  ])('calculateProfit(%j)', (request, expected) => {
    expect(calculateProfit(request)).toEqual(expected);
  });

  const rates = { EUR: { rate: 1.1666 }, USD: {} };
  it.each([
    [10, 'EUR', 11.67],
    [10, 'GBP', 10],
    [10, undefined, 10],
    [10, 'USD', 10],
    [10, 'BRL', 10],
  ])('applyCurrencyCode(%s, %s) = %s', (amount, currencyCode, expected) => {
    expect(applyCurrencyCode(amount, { currencyExchangeRates: rates, currencyCode })).toBe(expected);
  });

  it.each([
    ['GBP', '£'],
    ['EUR', '€'],
    ['', ''],
    ['XYZ', 'XYZ'],
  ])('currencySymbol(%s) = %s', (code, symbol) => {
    expect(currencySymbol(code)).toBe(symbol);
  });

  it.each([
    ['', 0],
    ['a', 97],
    ['hello', 99162322],
    ['the quick brown fox jumps over the lazy dog', -2082818701],
  ])('hash(%j) = %s, a signed 32-bit value', (text, expected) => {
    expect(hash(text)).toBe(expected);
  });
});

describe('createUid', () => {
  afterEach(() => vi.restoreAllMocks());

  it('formats 9 random bytes as 18 lower-case hex digits after "tr-"', () => {
    vi.spyOn(globalThis.crypto, 'getRandomValues').mockImplementation((array) => {
      (array as Uint8Array).set([0, 1, 0x0a, 0xff, 0x10, 0x20, 0x30, 0x40, 0xab]);
      return array;
    });
    expect(createUid()).toBe('tr-00010aff10203040ab');
  });

  it('varies in every digit position, with no fixed version nibble', () => {
    const uids = Array.from({ length: 400 }, createUid);
    expect(uids.every((uid) => /^tr-[0-9a-f]{18}$/.test(uid))).toBe(true);
    for (let position = 3; position < 21; position += 1) {
      expect(new Set(uids.map((uid) => uid[position])).size).toBeGreaterThan(8);
    }
  });
});
