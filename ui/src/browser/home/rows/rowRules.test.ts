import { describe, expect, it } from 'vitest';
import type { FeedMarket } from '../feed/feedTypes';
import { cardSizeFor } from './cardSize';
import { pickMainMarket, sortMarketsByFavouriteTypes } from './eventMarkets';
import { openMarketFromBrowser } from './openMarketFromBrowser';
import { priceTone } from './priceColour';

const m = (marketId: string, marketType: string, totalMatched?: number): FeedMarket => ({ marketId, description: { marketType }, totalMatched, event: { id: 'e' } });

describe('event rows', () => {
  it.each([[1.5, 'green'], [3.0, 'yellow'], [10, 'red'], [undefined, 'none']] as const)('a price of %s is %s', (price, tone) => {
    expect(priceTone(price)).toBe(tone);
  });
  it.each([[350, 800, 'medium', 'small'], [800, 800, 'small', 'medium'], [90, 800, 'medium', 'medium']] as const)(
    'a %i × %i window after %s cards has %s cards', (width, height, previous, size) => {
      expect(cardSizeFor(width, height, previous)).toBe(size);
    },
  );
  it('the main market is the first main type present, its most traded, ties by id', () => {
    expect(pickMainMarket([m('1.3', 'OVER_UNDER_25', 9e9), m('1.2', 'WIN', 5), m('1.1', 'WIN', 5), m('1.4', 'MONEY_LINE', 100)])?.marketId).toBe('1.1');
    expect(pickMainMarket([m('1.9', 'CORRECT_SCORE')])).toBeNull();
  });
  it('orders favourite types first, the rest by type code', () => {
    const sorted = sortMarketsByFavouriteTypes([m('a', 'TOTAL_GOALS'), m('b', 'CORRECT_SCORE'), m('c', 'OVER_UNDER_25'), m('d', 'MATCH_ODDS')], ['MATCH_ODDS', 'OVER_UNDER_25']);
    expect(sorted.map((x) => x.marketId)).toEqual(['d', 'c', 'b', 'a']);
  });
});

describe('opening a market from the browser', () => {
  const deps = (over: Partial<Parameters<typeof openMarketFromBrowser>[1]> = {}) => {
    const calls: string[] = [];
    return {
      calls,
      deps: {
        focusMarketViewWindow: async () => (calls.push('focus'), false),
        openMarket: async (market: { marketId?: string | number }) => (calls.push('open'), market),
        openMarketViewWindow: async () => calls.push('window'),
        undockMode: true,
        goToMarket: () => calls.push('route'),
        error: (text: string) => calls.push(text),
        ...over,
      },
    };
  };
  it.each([
    ['undocked opens a window', {}, ['focus', 'open', 'window']],
    ['docked switches the route', { undockMode: false }, ['focus', 'open', 'route']],
  ])('%s', async (_, over, expected) => {
    const { calls, deps: given } = deps(over);
    await openMarketFromBrowser({ marketId: '1.1' }, given);
    expect(calls).toEqual(expected);
  });
  it('a market with its own window is focused and not opened twice', async () => {
    const { calls, deps: given } = deps({ focusMarketViewWindow: async () => true });
    await openMarketFromBrowser({ marketId: '1.1' }, given);
    expect(calls).toEqual([]);
  });
});
