// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { changesOf, marketIdOf, mergeMarketBatch, workerSettings } from './batch';
import { createMarketEngines } from './engines';
import type { MarketState } from './types';

const { markets } = createMarketEngines();
const mc = (...changes: object[]) => JSON.stringify({ op: 'mcm', mc: changes });

describe('batch items', () => {
  it.each([
    ['an mcm line', mc({ id: '1.1' }), [{ id: '1.1' }]],
    ['an ocm line', JSON.stringify({ op: 'ocm', oc: [{ id: '1.2' }] }), [{ id: '1.2' }]],
    ['a pending-bet line', JSON.stringify({ _pb: { id: '1.3' } }), [{ id: '1.3' }]],
    ['a status line', JSON.stringify({ op: 'status', statusCode: 'SUCCESS' }), []],
    ['text that is not JSON', '{"op":', []],
    ['a list of changes', [{ id: '1.4' }], [{ id: '1.4' }]],
    ['one change', { marketId: '1.5' }, [{ marketId: '1.5' }]],
  ])('%s gives its changes', (_name, item, changes) => {
    expect(changesOf(item)).toEqual(changes);
  });
});

describe('market ids', () => {
  it('reads each change its own id, the same market named again or another', () => {
    const changes = [{ id: '1.1' }, { id: '1.1' }, { marketId: '1.2' }, { id: 1 }, { id: '1' }, {}, { id: '1.1' }];
    expect(changes.map(marketIdOf)).toEqual(['1.1', '1.1', '1.2', '1', '1', undefined, '1.1']);
  });

  it('takes the market id over the stream id, whichever comes first, and the stream id where the market id is null', () => {
    const changes = [{ id: '1.7', marketId: '1.8' }, { marketId: '1.8', id: '1.7' }, { marketId: null, id: '1.9' }];
    expect(changes.map(marketIdOf)).toEqual(['1.8', '1.8', '1.9']);
  });
});

describe('merging a batch', () => {
  const open = (id: string) => markets.create({ id, marketDefinition: { status: 'OPEN', runners: [{ id: 1 }] } }).updated as MarketState;

  it('applies every change of a market in order and leaves other markets alone', () => {
    const current = { '1.1': open('1.1'), '1.2': open('1.2') };
    const { updated, actions } = mergeMarketBatch(markets, current, [
      mc({ id: '1.1', rc: [{ id: 1, atb: [[2, 5]] }] }, { id: '1.9', rc: [{ id: 1, atb: [[2, 5]] }] }),
      mc({ id: '1.1', rc: [{ id: 1, atb: [[2, 7]] }], marketDefinition: { status: 'SUSPENDED', runners: [{ id: 1 }] } }),
    ]);
    expect(Object.keys(updated)).toEqual(['1.1']);
    expect(updated['1.1']?.runners[0]?.state['2']?.lay).toBe(7);
    expect(actions.map((action) => action.type)).toEqual(['market_became_suspended']);
  });

  it('falls back to no commission, unlike the engine’s own 5 %', () => {
    expect(workerSettings({}).betCommission).toBe(0);
    expect(workerSettings({ global: { betCommission: 0.02 } })).toMatchObject({ betCommission: 0.02, currencyCode: 'GBP', currencyExchangeRates: {} });
    const current = { '1.1': open('1.1') };
    const { updated } = mergeMarketBatch(markets, current, [JSON.stringify({ op: 'ocm', oc: [{ id: '1.1', orc: [{ id: 1, mb: [[3, 10]] }] }] })]);
    expect(updated['1.1']?.marketBalance.marketPnL['1']).toBe(20);
  });
});
