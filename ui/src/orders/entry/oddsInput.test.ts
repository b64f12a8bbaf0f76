import { describe, expect, it } from 'vitest';
import { createTicks } from '../../market-data';
import { acceptsTyping, formatOddsInput, parseOddsInput, snapDown, stepValue, suggestionsFor } from './oddsInput';

const ticks = createTicks();
const fractional = ticks.default.map((price) => String(ticks.displayOddsWithType(price, 'fractional')));
const decimal = ticks.default.map(String);

describe('odds input', () => {
  it.each([
    ['6/4', 'fractional', 2.5],
    ['40%', 'percentage', 2.5],
    ['40', 'percentage', 2.5],
    ['+150', 'american', 2.5],
    ['-200', 'american', 1.5],
    ['2.5', 'number', 2.5],
    ['7/3', 'fractional', 10 / 3],
  ])('%s in %s reads as %s', (text, format, odds) => expect(parseOddsInput(text, format)).toBeCloseTo(odds, 6));

  it.each([
    [2.5, 'fractional', String(ticks.displayOddsWithType(2.5, 'fractional'))],
    [2.5, 'number', '2.5'],
    [null, 'number', ''],
  ])('%s writes as %s', (odds, format, text) => expect(formatOddsInput(odds, format as string)).toBe(text));

  it('in a fractional list, 2.5 left in the field snaps to the largest fraction not above it', () => {
    const snapped = snapDown('2.5', fractional) as string;
    const [a, b] = snapped.split('/').map(Number) as [number, number];
    expect(a / b).toBeLessThanOrEqual(1.5);
    expect(parseOddsInput(snapped, 'fractional')).toBe(2.5);
  });

  it('snaps a decimal between ticks down, and leaves a text below every value alone', () => {
    expect(snapDown('3.33', decimal)).toBe('3.3');
    expect(snapDown('1.001', decimal)).toBeNull();
  });

  it.each([
    ['2.', true], ['1/', true], ['/4', true], ['50%', true], ['-1', true], ['', true], ['abc', false], ['2..5', false],
  ])('typing %s is accepted: %s', (text, accepted) => expect(acceptsTyping(text as string, decimal)).toBe(accepted));

  it('steps to the next larger and smaller value, and stops at the ends', () => {
    expect(stepValue('2.98', decimal, 1)).toBe('3');
    expect(stepValue('3', decimal, -1)).toBe('2.98');
    expect(stepValue('1000', decimal, 1)).toBeNull();
    expect(stepValue('1.01', decimal, -1)).toBeNull();
  });

  it('suggests the values that start with the text, none once it is acceptable', () => {
    expect(suggestionsFor('3.0', decimal)).toEqual(['3.05']);
    expect(suggestionsFor('3', decimal)).toEqual([]);
  });
});
