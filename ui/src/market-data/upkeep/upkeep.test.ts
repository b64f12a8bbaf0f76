import { describe, expect, it } from 'vitest';
import { createMarketEngines } from '../engine/engines';
import type { MarketState } from '../engine/types';
import { backoffAfter, dueForHealing, healedMarket, HEAL_MAX_ATTEMPTS, needsHealing, type HealState } from './healing';
import { authWordsOf, logoutTriggerDetail } from './openMarket';
import { pruneMarkets } from './pruning';
import { cleanMarketIds, registrationKey } from './registration';
import { closedMarketOf, readMarketMapPayload } from './syncPayload';
import { firstResult } from './marketReads';

const engines = createMarketEngines();
const streamed = () =>
  engines.markets.update(engines.markets.create({ id: '1.5' }).updated as MarketState, {
    id: '1.5', rc: [{ id: 1, atb: [[2, 5], [2.2, 3]] }, { id: 2, atl: [[3, 4]] }],
  }).updated as MarketState;

describe('registration', () => {
  it('sends the ids trimmed, each once, in text order, and keys on them with the session', () => {
    expect(cleanMarketIds([' 1.2', '1.1', '1.2', ''])).toEqual(['1.1', '1.2']);
    expect(registrationKey('k', 'h', 't', [' 1.2', '1.1'])).toBe('k|h|t|"1.1","1.2"');
    expect(registrationKey('k', 'h', 't', [])).toBe('k|h|t|""');
  });

  it('ends the session only for the authentication words of a failed load', () => {
    expect(authWordsOf('HTTP 401 Unauthorized')).toEqual(['401', 'Unauthorized']);
    expect(authWordsOf('HTTP 503')).toEqual([]);
    expect(logoutTriggerDetail(['401'], 'x'.repeat(200))).toBe(`at=market-load matched=401 err=${'x'.repeat(90)}`);
  });
});

describe('catalogue healing', () => {
  it('waits longer after each failed attempt and stops after four', () => {
    const states = new Map<string, HealState>();
    let now = 0;
    const waits: number[] = [];
    for (let pass = 0; pass < 40; pass++, now += 1500) {
      const state = dueForHealing(states, '1.5', now);
      if (!state) continue;
      waits.push(now);
      state.nextAt = now + backoffAfter(state.attempts);
      state.attempts += 1;
    }
    expect(waits).toEqual([0, 1500, 4500, 10500]);
    expect(states.get('1.5')?.attempts).toBe(HEAL_MAX_ATTEMPTS);
  });

  it('gives runners the names they lack and the market its missing fields; nothing new gives null', () => {
    const market = streamed();
    expect(needsHealing(market)).toBe(true);
    const answer = { ...market, marketName: 'Match Odds', event: { name: 'A v B' }, runners: [{ selectionId: '1', runnerName: 'A' }] } as unknown as MarketState;
    const healed = healedMarket(market, answer) as MarketState;
    expect(healed.runners.map((r) => r.runnerName)).toEqual(['A', undefined]);
    expect(healed.marketName).toBe('Match Odds');
    expect(healedMarket(healed, answer)).toBeNull();
  });
});

describe('pruning', () => {
  it('drops empty levels of long-updated runners, keeping virtual bets and never emptying a ladder', () => {
    const market = streamed();
    const [first, second] = market.runners as unknown as Record<string, unknown>[];
    (first as { state: Record<string, unknown> }).state['9'] = { lay: 0, back: 0, traded: 0 };
    (first as { state: Record<string, unknown> }).state['8'] = { lay: 0, back: 0, traded: 0 };
    (first as Record<string, unknown>).virtualBets = { lay: [[8, 1]], back: [] };
    (first as Record<string, unknown>)._updateCount = 100;
    (second as Record<string, unknown>)._updateCount = 99;
    (second as { state: Record<string, unknown> }).state['9'] = { lay: 0, back: 0, traded: 0 };
    expect(pruneMarkets({ '1.5': market })).toEqual({ dropped: true, touched: true });
    expect(Object.keys((first as { state: object }).state).sort()).toEqual(['2', '2.2', '8']);
    expect((first as Record<string, unknown>)._updateCount).toBe(0);
    expect('9' in (second as { state: object }).state).toBe(true);
    expect(pruneMarkets({ '1.5': market })).toEqual({ dropped: false, touched: false });
  });
});

describe('window payloads', () => {
  it('reads a copied map from text or object, and nothing else', () => {
    expect(readMarketMapPayload('{"1.5":{"id":"1.5"}}')).toEqual({ '1.5': { id: '1.5' } });
    expect(readMarketMapPayload('[1]')).toEqual({});
    expect(readMarketMapPayload(null)).toEqual({});
  });

  it('takes a close notice only from the market-view window of that market', () => {
    expect(closedMarketOf('1_5:::marketView', { marketId: '1.5' })).toBe('1.5');
    expect(closedMarketOf('1_6:::marketView', { marketId: '1.5' })).toBeNull();
    expect(closedMarketOf('main', { marketId: '1.5' })).toBeNull();
    expect(closedMarketOf(null, '{"marketId":"1.5"}')).toBeNull();
  });

  it('reads the first record of a JSON-RPC answer, and the exchange\'s error as a failure', () => {
    expect(firstResult([{ result: [{ marketId: '1.5' }] }])).toEqual({ marketId: '1.5' });
    expect(firstResult({ result: [] })).toBeNull();
    expect(() => firstResult([{ error: { code: 'ANGX-0003' } }])).toThrow(/ANGX-0003/);
  });
});
