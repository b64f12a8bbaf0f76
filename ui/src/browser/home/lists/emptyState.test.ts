import { describe, expect, it } from 'vitest';
import { isSessionError } from './EmptyState';

describe('the empty state of the home lists', () => {
  it.each([
    [{ message: 'x', code: 'NO_SESSION' }, true],
    [{ message: 'listMarketCatalogue: INVALID_SESSION_INFORMATION', code: null }, true],
    [{ message: 'TOO_MUCH_DATA', code: 'TOO_MUCH_DATA' }, false],
    [null, false],
  ])('%o offers a new sign-in: %s', (error, session) => {
    expect(isSessionError(error)).toBe(session);
  });
});
