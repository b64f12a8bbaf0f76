import { describe, expect, it } from 'vitest';
import type { FeedMarket } from '../feed/feedTypes';
import { cardSizeFor } from './cardSize';
import { pickMainMarket, sortMarketsByFavouriteTypes } from './eventMarkets';
import { openMarketFromBrowser } from './openMarketFromBrowser';
import { priceTone } from './priceColour';
import { footballLines, tennisLines } from './scoreLines';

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

describe('the score beside each side', () => {
  const football = (home: object, away: object) => ({ betfair: { score: { home, away } } });
  it.each([
    ['a leader and a red card', football({ score: 2, numberOfRedCards: 1 }, { score: 1 }), [[2, true, 1], [1, false, 0]]],
    ['level above zero both lead', football({ score: 1 }, { score: 1, numberOfRedCards: 2 }), [[1, true, 0], [1, true, 2]]],
    ['nil-nil nobody leads', football({ score: 0 }, { score: 0 }), [[0, false, 0], [0, false, 0]]],
    ['a nonsense card count draws no squares', football({ score: 0, numberOfRedCards: -3 }, { score: 0, numberOfRedCards: 1.5 }), [[0, false, 0], [0, false, 0]]],
    ['more cards than players stop at eleven', football({ score: 0, numberOfRedCards: 400 }, { score: 0 }), [[0, false, 11], [0, false, 0]]],
    ['one score unknown shows none', football({ score: 1 }, {}), null],
  ])('football: %s', (_, entry, lines) => {
    const got = footballLines(entry);
    expect(got && got.map((line) => [line.score, line.leads, line.redCards])).toEqual(lines);
  });
  const tennis = (values: object) => ({ betfair: { values } });
  it.each([
    ['sets, points and the server', { player1SetScores: '6,3', player2SetScores: '4,5', player1PointsWon: '30', player2PointsWon: '40', serving: '2' },
      [[['6', '3'], '30', false], [['4', '5'], '40', true]]],
    ['a missing side\'s points read "-" while the other is known', { player1SetScores: '1', player2SetScores: '2', player1PointsWon: '15', server: '1' },
      [[['1'], '15', true], [['2'], '-', false]]],
    ['no points yet, the first to serve', { player1SetScores: '0', player2SetScores: '0', firstToServe: '2' }, [[['0'], '', false], [['0'], '', true]]],
    ['without both set scores nothing', { player1SetScores: '1' }, null],
  ])('tennis: %s', (_, values, lines) => {
    const got = tennisLines(tennis(values));
    expect(got && got.map((line) => [line.sets, line.points, line.serving])).toEqual(lines);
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
