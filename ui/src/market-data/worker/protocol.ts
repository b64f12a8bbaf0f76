import type { BatchItem, MarketMap } from '../engine/batch';
import type { EngineAction, EngineSettings, MarketState } from '../engine/types';

export interface MarketWorkerBatchRequest {
  readonly currentActiveMarkets: MarketMap;
  readonly incomingBatchData: readonly BatchItem[];
  readonly settings?: EngineSettings;
}

export interface MarketWorkerRemoval {
  readonly type: 'REMOVE_MARKET';
  readonly marketId: string;
}

export type MarketWorkerRequest = MarketWorkerBatchRequest | MarketWorkerRemoval;

export interface MarketWorkerBatchResult {
  readonly updated: Record<string, MarketState>;
  readonly actions: EngineAction[];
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
