import { describe, expect, it } from 'vitest';
import type { MarketState } from '../market-data';
import { createLiveOpenMarkets } from './liveOpenMarkets';

// The market data's lists as React holds them: written now, seen by reads only after the next render.
function lists() {
  const rendered = { ids: [] as readonly string[], current: null as string | null };
  const pending = { ids: rendered.ids, current: rendered.current };
  const live: Record<string, MarketState> = {};
  const view = () => ({
    ids: rendered.ids,
    setIds: (update: (ids: readonly string[]) => readonly string[]) => (pending.ids = update(pending.ids)),
    live: () => live,
    add: (market: MarketState) => (live[String(market.marketId)] = market),
    remove: (id: string) => delete live[id],
    replace: (next: MarketState, previous: MarketState) => {
      delete live[String(previous.marketId)];
      live[String(next.marketId)] = next;
    },
    current: rendered.current,
    setCurrent: (id: string | null) => (pending.current = id),
  });
  const render = () => Object.assign(rendered, pending);
  return { view, render, rendered, live };
}

const market = (marketId: string) => ({ marketId, runners: [] }) as unknown as MarketState;

describe('the main window\'s open markets over its market data', () => {
  it('an open is in the market data and read back at once, before the lists render again', () => {
    const data = lists();
    const open = createLiveOpenMarkets(data.view);
    let heard = 0;
    open.subscribe(() => (heard += 1));
    open.setMarket('1.5', market('1.5'));
    open.setIds((ids) => [...ids, '1.5']);
    open.setCurrent('1.5');
    expect([open.ids(), open.current(), open.market('1.5')?.marketId]).toEqual([['1.5'], '1.5', '1.5']);
    data.render();
    expect([data.rendered.ids, data.rendered.current, Object.keys(data.live)]).toEqual([['1.5'], '1.5', ['1.5']]);
    expect(heard).toBe(3);
  });

  it('takes up what the lists changed themselves, and tells its readers once', () => {
    const data = lists();
    const open = createLiveOpenMarkets(data.view);
    open.setIds(() => ['1.5', '1.6']);
    open.setCurrent('1.6');
    data.render();
    let heard = 0;
    open.subscribe(() => (heard += 1));
    open.refresh();
    expect(heard).toBe(0);
    data.view().setIds(() => ['1.5']);
    data.view().setCurrent(null);
    data.render();
    open.refresh();
    expect([open.ids(), open.current(), heard]).toEqual([['1.5'], null, 1]);
  });

  it('a replaced market takes the old one\'s live state; a market not live is only added', () => {
    const data = lists();
    const open = createLiveOpenMarkets(data.view);
    open.setMarket('1.5', market('1.5'));
    open.replaceMarket('1.5', '1.7', market('1.7'));
    open.replaceMarket('1.9', '1.8', market('1.8'));
    expect(Object.keys(data.live).sort()).toEqual(['1.7', '1.8']);
    open.removeMarket('1.7');
    expect(Object.keys(data.live)).toEqual(['1.8']);
  });
});
