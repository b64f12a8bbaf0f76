import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '../../app/testing';
import { useMarketControls, type MarketControls } from './useMarketControls';

const presets = [{ id: 0, value: 2 }, { id: 1, value: 5 }, { id: 2, value: 10 }];
const stored = (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null');

let controls: MarketControls;
function Probe({ marketId, marketGlobal }: { marketId: string; marketGlobal: Readonly<Record<string, unknown>> }) {
  controls = useMarketControls(marketId, { marketGlobal }, presets);
  return null;
}
const open = (marketId: string, marketGlobal: Readonly<Record<string, unknown>> = {}) => render(<Probe marketId={marketId} marketGlobal={marketGlobal} />);

beforeEach(() => localStorage.clear());
afterEach(cleanup);

describe('the controls of the window\'s market', () => {
  it('a market opened the first time takes the seeding settings and the last used controls, stores them and keeps them', async () => {
    localStorage.setItem('lastUsedRunnerControls', JSON.stringify({ betStakePlan: 'liability', selectedBetStake: { id: 1 } }));
    await open('1.1', { defaultStakeType: 'profit', defaultPersistenceType: 'persist', tickValueAsDefault: true, openRunnerChartByDefault: true });
    expect(controls.marketDefinitions).toMatchObject({ betStakePlan: 'liability', persistenceType: 'persist', chartMode: 'live', chartOpen: true, betStakeValues: presets });
    expect(stored('marketDefinitionsByMarket')['1.1']).toEqual({
      betStakePlan: 'liability', persistenceType: 'persist', chartMode: 'live', chartTime: '2m', chartVolTime: '5m', chartOpen: true,
    });
    expect(stored('marketSelectedBetStakeByMarket')['1.1']).toEqual(presets[1]);
    // Another market's plan becomes the last used one; this market keeps its own.
    await act(async () => controls.updateRunnerControl({ marketId: '1.2', selectionId: 7, control: 'betStakePlan', value: 'exposure' }));
    expect(stored('lastUsedRunnerControls').betStakePlan).toBe('exposure');
    expect(controls.marketDefinitions.betStakePlan).toBe('liability');
  });

  it('a stored stake whose preset is gone resolves to the first of the user\'s presets', async () => {
    localStorage.setItem('marketSelectedBetStakeByMarket', JSON.stringify({ '1.1': { id: 9, value: 3 } }));
    await open('1.1');
    expect(controls.marketSelectedBetStake).toEqual(presets[0]);
    expect(controls.resolveRunnerControls(7).selectedBetStake).toEqual(presets[0]);
  });

  it('with the global stake off two runners trade their own stakes; on, both the market\'s', async () => {
    await open('1.1');
    await act(async () => controls.updateRunnerControl({ marketId: '1.1', selectionId: 7, control: 'selectedBetStake', value: { id: 1 } }));
    await act(async () => controls.updateRunnerControl({ marketId: '1.1', selectionId: 8, control: 'selectedBetStake', value: { id: 'custom', value: 7.5 } }));
    expect([controls.resolveRunnerControls(7).selectedBetStake, controls.resolveRunnerControls(8).selectedBetStake]).toEqual([presets[1], { id: 'custom', value: 7.5 }]);
    cleanup();
    await open('1.1', { globalStake: true });
    expect([controls.resolveRunnerControls(7).selectedBetStake, controls.resolveRunnerControls(8).selectedBetStake]).toEqual([presets[0], presets[0]]);
    await act(async () => controls.updateRunnerControl({ marketId: '1.1', selectionId: 8, control: 'selectedBetStake', value: { id: 2 } }));
    expect([controls.resolveRunnerControls(7).selectedBetStake, controls.resolveRunnerControls(8).selectedBetStake]).toEqual([presets[2], presets[2]]);
    expect(stored('runnerControlOverridesByMarket')).toEqual({});
  });
});
