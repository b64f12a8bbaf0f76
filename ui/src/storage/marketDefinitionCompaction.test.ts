import { describe, expect, it } from 'vitest';
import { defaultMarketDefinitions } from './constants/marketDefaults';
import { compactMarketDefinition, dropEmptyOverrides } from './marketDefinitionCompaction';

describe('stored market controls', () => {
  it('stores only what differs from the defaults, always the seeded chart and plan controls, never the presets', () => {
    const presets = [{ id: 0, value: 3 }];
    expect(compactMarketDefinition({ ...defaultMarketDefinitions, hedge: false, stopLoss: { ...defaultMarketDefinitions.stopLoss, value: 8 }, betStakeValues: presets })).toEqual({
      betStakePlan: 'stake', persistenceType: 'lapse', chartMode: 'volume', chartTime: '2m', chartVolTime: '5m', chartOpen: false, hedge: false,
      stopLoss: { on: false, hedge: false, type: 'ticks', value: 8 },
    });
    expect(compactMarketDefinition('x')).toBe('x');
  });

  it('drops runner overrides that are empty or not objects', () => {
    expect(dropEmptyOverrides({ a: {}, b: { hedge: true }, c: 'x', d: null, e: [1] })).toEqual({ b: { hedge: true } });
  });
});
