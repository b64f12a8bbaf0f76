import type { BatchItem, MarketMap } from '../engine/batch';
import type { EngineSettings, MarketState } from '../engine/types';
import type { MarketWorkerBatchRequest } from './protocol';

/** The page's side of the markets the worker holds: what it last gave or took from the worker. */
export interface MarketSync {
  /** A request that carries only the markets whose page copy is not the worker's. */
  request(live: MarketMap, items: BatchItem[], settings: EngineSettings): MarketWorkerBatchRequest;
  /** The page now holds the worker's own result for this market. */
  took(marketId: string, market: MarketState): void;
  /** The worker's copy is lost or in doubt: the next request sends every market. */
  resend(): void;
}

export function createMarketSync(): MarketSync {
  const given = new Map<string, MarketState>();
  let replaceAll = true;
  let lastSettings: EngineSettings | null = null;
  return {
    request(live, items, settings) {
      const changedMarkets: Record<string, MarketState> = {};
      for (const id in live) {
        const market = live[id] as MarketState;
        if (given.get(id) === market) continue;
        changedMarkets[id] = market;
        given.set(id, market);
      }
      const droppedMarketIds: string[] = [];
      for (const id of given.keys()) {
        if (live[id]) continue;
        droppedMarketIds.push(id);
        given.delete(id);
      }
      const sendSettings = replaceAll || settings !== lastSettings;
      const request: MarketWorkerBatchRequest = {
        replaceAll,
        changedMarkets,
        droppedMarketIds,
        incomingBatchData: items,
        ...(sendSettings ? { settings } : {}),
      };
      replaceAll = false;
      lastSettings = settings;
      return request;
    },
    took(marketId, market) {
      given.set(marketId, market);
    },
    resend() {
      given.clear();
      replaceAll = true;
    },
  };
}
