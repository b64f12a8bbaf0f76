import type { BatchItem, BatchResult, MarketMap } from '../engine/batch';
import { createMarketEngines } from '../engine/engines';
import type { RunnerOnWire, Runners } from '../engine/runners';
import type { EngineSettings, MarketState, RunnerState } from '../engine/types';
import type { MarketWorkerBatchRequest, MarketWorkerBatchResult, WorkerMarket } from './protocol';

/** The page's side of the markets the worker holds: what it last gave or took from the worker. */
export interface MarketSync {
  /** A request that carries only the markets whose page copy is not the worker's. */
  request(live: MarketMap, items: BatchItem[], settings: EngineSettings): MarketWorkerBatchRequest;
  /**
   * The result of the last request with the page's own runners where the worker kept its: the
   * page's copies the request was made over, each counted once more as the worker counts them.
   * The runners it sent are made again over those copies' ladders.
   */
  complete(result: MarketWorkerBatchResult): BatchResult;
  /** The page now holds the worker's own result for this market. */
  took(marketId: string, market: MarketState): void;
  /** The worker's copy is lost or in doubt: the next request sends every market. */
  resend(): void;
}

export function createMarketSync(runners: Runners = createMarketEngines().runners): MarketSync {
  const given = new Map<string, MarketState>();
  let replaceAll = true;
  let lastSettings: EngineSettings | null = null;
  // The page's copies as the worker held them when the request in flight was made.
  let bases = new Map<string, MarketState>();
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
      bases = new Map(given);
      return request;
    },
    complete({ updated, actions, fieldsOnPrevious }) {
      const markets: Record<string, MarketState> = {};
      for (const id in updated) {
        const sent = updated[id] as WorkerMarket;
        const base = bases.get(id);
        const made = sent.runners.map((runner, index) => {
          const own = base?.runners[index] as (RunnerState & { _updateCount?: number }) | undefined;
          if (runner) return runners.fromWire(runner as RunnerOnWire, own?.selectionId === runner.selectionId ? own : undefined);
          if (!own) throw new Error(`market ${id}: the worker kept runner ${index}, which the page does not hold`);
          own._updateCount = (own._updateCount ?? 0) + 1;
          return own;
        });
        if (!fieldsOnPrevious?.includes(id)) markets[id] = { ...sent, runners: made } as unknown as MarketState;
        else if (base) markets[id] = { ...base, ...sent, runners: made } as MarketState;
        else throw new Error(`market ${id}: its fields came against a copy the page does not hold`);
      }
      return { updated: markets, actions };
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
