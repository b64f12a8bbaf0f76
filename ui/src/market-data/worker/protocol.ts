import type { BatchItem, MarketMap } from '../engine/batch';
import type { RunnerOnWire } from '../engine/runners';
import type { EngineAction, EngineSettings, MarketState } from '../engine/types';

/**
 * A batch for the market worker, which holds the window's markets between batches: only the
 * markets the page changed since the worker last had them travel, not the whole map.
 */
export interface MarketWorkerBatchRequest {
  /** The worker forgets what it holds first (a new worker, or one whose copy is in doubt). */
  readonly replaceAll?: boolean;
  /** The page's copies of markets that are new to the worker or changed on the page. */
  readonly changedMarkets: MarketMap;
  /** Markets the window no longer holds. */
  readonly droppedMarketIds?: readonly string[];
  /** Raw line texts (one or several lines each) or lists of changes. */
  readonly incomingBatchData: readonly BatchItem[];
  /** Left out while unchanged: the worker keeps the last it was sent. */
  readonly settings?: EngineSettings;
}

export interface MarketWorkerRemoval {
  readonly type: 'REMOVE_MARKET';
  readonly marketId: string;
}

export type MarketWorkerRequest = MarketWorkerBatchRequest | MarketWorkerRemoval;

/**
 * A merged market as the worker sends it: a runner the batch left as it was comes as null. A
 * market named in `fieldsOnPrevious` brings only the fields that moved since the page's copy,
 * which the page writes over that copy's.
 */
export type WorkerMarket = Partial<Omit<MarketState, 'runners'>> & { runners: readonly (RunnerOnWire | null)[] };

export interface MarketWorkerBatchResult {
  readonly updated: Record<string, WorkerMarket>;
  readonly actions: EngineAction[];
  readonly fieldsOnPrevious?: readonly string[];
}

export interface MarketRemovedResult {
  readonly type: 'MARKET_REMOVED';
  readonly marketId: string;
}

export type MarketWorkerResult = MarketWorkerBatchResult | MarketRemovedResult;

export const isRemoval = (request: MarketWorkerRequest): request is MarketWorkerRemoval =>
  (request as MarketWorkerRemoval).type === 'REMOVE_MARKET';

export const isRemovedAck = (result: unknown): result is MarketRemovedResult =>
  result !== null && typeof result === 'object' && (result as MarketRemovedResult).type === 'MARKET_REMOVED';

export const isBatchResult = (result: unknown): result is MarketWorkerBatchResult =>
  result !== null &&
  typeof result === 'object' &&
  typeof (result as MarketWorkerBatchResult).updated === 'object' &&
  Array.isArray((result as MarketWorkerBatchResult).actions);
