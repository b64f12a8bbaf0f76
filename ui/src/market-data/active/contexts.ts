import { createContext, useContext } from 'react';
import type { MarketMap } from '../engine/batch';
import type { EngineAction, MarketState } from '../engine/types';

export interface ActiveMarketsState {
  readonly activeMarketsRef: { readonly current: Record<string, MarketState> };
  readonly activeMarkets: MarketMap;
}

export interface ActiveMarketsDispatch {
  addStreamUpdate(batch: unknown): void;
  addMarketFn(market: MarketState): void;
  removeMarketFn(marketId: string): void;
  replaceMarketFn(next: MarketState, previous: MarketState): void;
  readonly commitVersion: number;
}

export interface ActiveMarketsStore {
  subscribe(callback: () => void): () => void;
  getSnapshot(): MarketMap;
  getLiveSnapshot(): MarketMap;
  /** Called when a merge changed the live map, which views drawn from it read at once. */
  subscribeLive(callback: () => void): () => void;
}

export interface CurrentMarketValue {
  readonly currentActiveMarketId: string | null;
  setCurrentActiveMarketId(id: string | null): void;
}

export interface ActionsFn {
  pushActions(actions: readonly EngineAction[]): void;
  clearActions(): void;
}

export const ActiveMarketsStateContext = createContext<ActiveMarketsState | null>(null);
export const ActiveMarketsDispatchContext = createContext<ActiveMarketsDispatch | null>(null);
export const ActiveMarketsStoreContext = createContext<ActiveMarketsStore | null>(null);
export const CurrentMarketContext = createContext<CurrentMarketValue | null>(null);
export const ActionsContext = createContext<readonly EngineAction[] | null>(null);
export const ActionsFnContext = createContext<ActionsFn | null>(null);

function required<T>(value: T | null, text: string): T {
  if (value === null) throw new Error(text);
  return value;
}

export const useActiveMarketsState = () =>
  required(useContext(ActiveMarketsStateContext), 'useActiveMarketsState must be used within the ActiveMarketsProvider');
export const useActiveMarketsDispatch = () =>
  required(useContext(ActiveMarketsDispatchContext), 'useActiveMarketsDispatch must be used within the ActiveMarketsProvider');
export const useActiveMarketsStore = () =>
  required(useContext(ActiveMarketsStoreContext), 'useActiveMarketsStore must be used within the ActiveMarketsProvider');
export const useCurrentMarket = () =>
  required(useContext(CurrentMarketContext), 'CurrentMarketContext must be used within the CurrentMarketProvider');
export const useActions = () => required(useContext(ActionsContext), 'useActions must be used within a ActionsProvider');
export const useActionsFn = () => required(useContext(ActionsFnContext), 'useActions must be used within a ActionsProvider');
