export { changesOf } from './engine/batch';
export { createMarketEngines, type MarketEngines } from './engine/engines';
export { replayStream, type ReplayResult, type Snapshot } from './engine/replay';
export type { Bet, MarketState } from './engine/types';
