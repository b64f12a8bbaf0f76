import { act, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { MarketValue } from '../../market-data';
import type { BetActions } from '../../orders';
import { cleanup, render } from '../testing';
import { marketShortcutSource } from './marketShortcutSource';
import { ShortcutsProvider, useShortcuts } from './ShortcutsContext';
import { buildShortcutActions, type ShortcutActions, type ShortcutSource } from './shortcutActions';

afterEach(cleanup);

function marketValue(): MarketValue {
  const runners = [
    { selectionId: 11, sortPriority: 1, lastPriceTraded: 4 },
    { selectionId: 22, sortPriority: 2, lastPriceTraded: 2 },
  ];
  return {
    marketId: '1.5',
    currentMarket: { marketId: '1.5', status: 'OPEN', eventType: { id: '2' }, runners },
    displayedRunnerIds: ['11', '22'],
    unMatchedBets: [{ betId: 'a', selectionId: 11, side: 'BACK' }, { selectionId: 22, side: 'LAY' }],
    marketDefinitions: { betStakeValues: [{ id: 0, value: 2 }, { id: 1, value: 5 }] },
    marketSelectedBetStake: { id: 1, value: 5 },
    tradesValue: { show: true },
    updateRunnerControl: vi.fn(),
    setDisplayedRunnerIdsByMarket: vi.fn(),
  } as unknown as MarketValue;
}

describe('the hotkeys\' source from the market context', () => {
  it('is none without a current market', () => {
    expect(marketShortcutSource(null, {}, null)).toBeNull();
    expect(marketShortcutSource({ ...marketValue(), currentMarket: null }, {}, null)).toBeNull();
  });

  it('turns the actions into the market context\'s and the bet service\'s calls', () => {
    const market = marketValue();
    const betService = { cancelBet: vi.fn(), placeBet: vi.fn() } as unknown as BetActions;
    const actions = buildShortcutActions(marketShortcutSource(market, {}, betService), { running: false });

    actions.cancelAllPendingBets();
    expect(betService.cancelBet).toHaveBeenCalledWith({ bets: [market.unMatchedBets[0]], marketId: '1.5' });

    actions.changeToLiability();
    actions.selectStakeByIndex(0);
    actions.selectDynamicStake();
    expect(vi.mocked(market.updateRunnerControl).mock.calls.map(([change]) => change)).toEqual([
      { marketId: '1.5', control: 'betStakePlan', value: 'liability', forceGlobal: true },
      { marketId: '1.5', control: 'selectedBetStake', value: { id: 0, value: 2 }, forceGlobal: true },
      { marketId: '1.5', control: 'selectedBetStake', value: { id: 'custom', value: 5 }, forceGlobal: true },
    ]);

    actions.orderMarketByFavourite();
    const [update] = vi.mocked(market.setDisplayedRunnerIdsByMarket).mock.calls[0] ?? [];
    expect(update?.({})).toEqual({ '1.5': ['22', '11'] });
  });
});

describe('the shortcuts context', () => {
  it('stays one object while the source changes, and acts on the newest source', async () => {
    const seen: ShortcutActions[] = [];
    function Probe() {
      seen.push(useShortcuts());
      return null;
    }
    const cancelBet = vi.fn();
    const source = (betId: string): ShortcutSource => ({
      marketId: '1.5', tradeOnShow: false, runners: [{ selectionId: 11 }], displayedRunnerIds: [11],
      unmatchedBets: [{ betId, selectionId: 11, side: 'BACK' }], stakePresets: [], cancelBet,
      callTrade: async () => undefined, updateRunnerControl: vi.fn(), setDisplayedRunnerIds: vi.fn(),
    });
    let setSource: (next: ShortcutSource) => void = () => undefined;
    const probe = <Probe />;
    function Host() {
      const [current, set] = useState(() => source('first'));
      setSource = set;
      return <ShortcutsProvider source={current}>{probe}</ShortcutsProvider>;
    }
    await render(<Host />);
    await act(async () => setSource(source('second')));
    expect(seen).toHaveLength(1);
    seen[0]?.cancelBackUnmatchedBets();
    expect(cancelBet.mock.calls[0]?.[0]).toEqual([{ betId: 'second', selectionId: 11, side: 'BACK' }]);
  });
});
