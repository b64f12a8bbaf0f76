import type { LineMarket, MarketSource } from '../../market-windows';
import type { LiveMarket } from '../../market-windows';

/** Test builds only: where end-to-end tests put the markets a window may open. */
export const TEST_MARKETS_KEY = 'kelvarin-test-markets';

function storedMarkets(): LiveMarket[] {
  try {
    const markets = JSON.parse(window.localStorage.getItem(TEST_MARKETS_KEY) ?? '[]') as unknown;
    return Array.isArray(markets) ? (markets as LiveMarket[]) : [];
  } catch {
    return [];
  }
}

const idOf = (market: { marketId?: unknown; id?: unknown }) => String(market.marketId ?? market.id ?? '');

/**
 * A market source over the stored markets, standing in for the exchange in test builds; a market
 * the test did not store comes from `exchange`, the session's market service, when there is one.
 */
export function testMarketSource(exchange: MarketSource | null): MarketSource {
  return {
    async openMarketById(market) {
      const found = storedMarkets().find((stored) => idOf(stored) === idOf(market));
      if (found) return found;
      if (exchange) return exchange.openMarketById(market);
      throw new Error(`no such market ${idOf(market)}`);
    },
    async eventMarkets(eventId): Promise<readonly LineMarket[]> {
      const stored = storedMarkets().filter((market) => String(market.event?.id ?? market.eventId ?? '') === eventId);
      if (stored.length > 0 || !exchange?.eventMarkets) return stored;
      return exchange.eventMarkets(eventId);
    },
  };
}
