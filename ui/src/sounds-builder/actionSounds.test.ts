import { describe, expect, it } from 'vitest';
import { playsTradingSounds, soundEventOfAction } from './actionSounds';

describe('action sounds', () => {
  it.each([
    [{ type: 'unmatched_bet_placed' }, 'onBetPlaced'],
    [{ type: 'matched_bet_placed' }, 'onBetPlaced'],
    [{ type: 'bet_matched', isFullMatch: false }, 'onBetPartiallyMatched'],
    [{ type: 'bet_matched', isFullMatch: true }, 'onBetMatched'],
    [{ type: 'bet_matched' }, 'onBetMatched'],
    [{ type: 'market_became_live' }, 'onMarketLive'],
    [{ type: 'market_became_closed' }, 'onMarketClosed'],
    [{ type: 'market_became_suspended' }, 'onMarketSuspended'],
    [{ type: 'runner_removed' }, null],
  ])('%o plays %s', (action, event) => {
    expect(soundEventOfAction(action)).toBe(event);
  });

  it('plays in main with undock mode off and in market views with it on', () => {
    const main = { isMainWindow: true, isMarketUndockWindow: false };
    const view = { isMainWindow: false, isMarketUndockWindow: true };
    expect([playsTradingSounds(main, false), playsTradingSounds(view, false)]).toEqual([true, false]);
    expect([playsTradingSounds(main, true), playsTradingSounds(view, true)]).toEqual([false, true]);
  });
});
