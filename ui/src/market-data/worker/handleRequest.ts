import { mergeMarketBatch } from '../engine/batch';
import { createMarketEngines, type MarketEngines } from '../engine/engines';
import { isRemoval, type MarketWorkerRequest, type MarketWorkerResult } from './protocol';

/** What the market worker answers to one message; it keeps no market state between messages. */
export function createRequestHandler(engines: MarketEngines = createMarketEngines()) {
  return (request: MarketWorkerRequest): MarketWorkerResult => {
    if (isRemoval(request)) return { type: 'MARKET_REMOVED', marketId: request.marketId };
    return mergeMarketBatch(engines.markets, request.currentActiveMarkets ?? {}, request.incomingBatchData ?? [], request.settings ?? {});
  };
}
