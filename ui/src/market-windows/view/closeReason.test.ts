import { describe, expect, it } from 'vitest';
import { assessClose, closeAsks, closeReason } from './closeReason';

describe('closing a market view', () => {
  it.each([
    [assessClose(0, 0, ['placed', 'cancelled']), null],
    [assessClose(0, 1, []), 'bets'],
    [assessClose(-12.5, 0, []), 'position'],
    [assessClose(3, 2, []), 'both'],
    [assessClose(0, 1, ['armed', 'placed']), 'triggers'],
  ])('%j gives %s', (assessment, reason) => expect(closeReason(assessment)).toBe(reason));

  it('asks for an unmatched bet only while the warning is on, and always for an armed trigger', () => {
    expect(closeAsks('bets', false)).toBe(false);
    expect(closeAsks('bets', true)).toBe(true);
    expect(closeAsks('triggers', false)).toBe(true);
    expect(closeAsks(null, true)).toBe(false);
  });
});
