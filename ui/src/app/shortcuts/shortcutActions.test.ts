import { describe, expect, it, vi } from 'vitest';
import { buildShortcutActions, type ShortcutSource } from './shortcutActions';

function source(overrides: Partial<ShortcutSource> = {}): ShortcutSource {
  return {
    marketId: '1.2',
    eventTypeId: '1',
    status: 'OPEN',
    tradeOnShow: true,
    runners: [
      { selectionId: 11, sortPriority: 2, lastPriceTraded: 1.5 },
      { selectionId: 22, sortPriority: 1, lastPriceTraded: 3 },
      { selectionId: 33, sortPriority: 3, lastPriceTraded: 2 },
    ],
    displayedRunnerIds: [11, 22, 33],
    unmatchedBets: [
      { betId: 'a', selectionId: 11, side: 'BACK' },
      { betId: 'b', selectionId: 22, side: 'LAY' },
      { betId: 'c', selectionId: 22, side: 'BACK' },
    ],
    stakePresets: [{ id: 's1', value: 2 }],
    cancelBet: vi.fn(),
    callTrade: vi.fn(async () => undefined),
    updateRunnerControl: vi.fn(),
    setDisplayedRunnerIds: vi.fn(),
    ...overrides,
  };
}

describe('shortcut actions', () => {
  it('cancel the unmatched bets of a side, of a runner, or all', () => {
    const s = source();
    const actions = buildShortcutActions(s, { running: false });
    actions.cancelBackUnmatchedBets();
    actions.cancelLayUnmatchedBets(22);
    actions.cancelAllPendingBets(22);
    actions.cancelLayUnmatchedBets(11);
    expect(vi.mocked(s.cancelBet).mock.calls.map(([bets]) => bets.map((b) => b.betId))).toEqual([['a', 'c'], ['b'], ['b', 'c']]);
  });

  it.each([
    ['horse racing', { eventTypeId: '7' }],
    ['greyhounds', { eventTypeId: '4339' }],
    ['a suspended market', { status: 'SUSPENDED' }],
    ['a closed market', { status: 'CLOSED' }],
    ['no trade value on show', { tradeOnShow: false }],
  ])('callTrade does nothing on %s', (_name, overrides) => {
    const s = source(overrides);
    buildShortcutActions(s, { running: false }).callTrade();
    expect(s.callTrade).not.toHaveBeenCalled();
  });

  it('callTrade never runs twice at once', async () => {
    let finish!: () => void;
    const s = source({ callTrade: vi.fn(() => new Promise<void>((resolve) => (finish = resolve))) });
    const trading = { running: false };
    const actions = buildShortcutActions(s, trading);
    actions.callTrade();
    await Promise.resolve();
    buildShortcutActions(s, trading).callTrade();
    expect(s.callTrade).toHaveBeenCalledTimes(1);
    finish();
    await new Promise((resolve) => setTimeout(resolve, 0));
    actions.callTrade();
    expect(trading.running).toBe(true);
  });

  it('orders the displayed runners by favourite or by number', () => {
    const s = source({ displayedRunnerIds: [11, 33, 22] });
    const actions = buildShortcutActions(s, { running: false });
    actions.orderMarketByFavourite();
    actions.orderMarketByNumber();
    expect(vi.mocked(s.setDisplayedRunnerIds).mock.calls).toEqual([[[11, 33, 22]], [[22, 11, 33]]]);
  });

  it('selects a stake preset only when it exists, and the custom stake', () => {
    const s = source({ selectedStakeValue: 7 });
    const actions = buildShortcutActions(s, { running: false });
    actions.selectStakeByIndex(3);
    actions.selectStakeByIndex(0);
    actions.selectDynamicStake();
    actions.changeToLiability();
    expect(vi.mocked(s.updateRunnerControl).mock.calls.map(([change]) => change)).toEqual([
      { selectedBetStake: { id: 's1', value: 2 } },
      { selectedBetStake: { id: 'custom', value: 7 } },
      { betStakePlan: 'liability' },
    ]);
  });

  it('does nothing without a market or without runners', () => {
    const s = source({ runners: [] });
    for (const actions of [buildShortcutActions(null, { running: false }), buildShortcutActions(s, { running: false })]) {
      actions.cancelAllPendingBets();
      actions.callTrade();
      actions.selectDynamicStake();
      actions.orderMarketByNumber();
    }
    expect(s.cancelBet).not.toHaveBeenCalled();
    expect(s.updateRunnerControl).not.toHaveBeenCalled();
    expect(s.setDisplayedRunnerIds).not.toHaveBeenCalled();
  });
});
