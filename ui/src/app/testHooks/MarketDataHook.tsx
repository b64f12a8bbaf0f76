import { useEffect } from 'react';
import {
  createMarketEngines, snapshotMarket, useActiveMarketIds, useActiveMarketsDispatch, useActiveMarketsStore, useCurrentMarket,
  setStreamProbe, useMarketStore, type MarketSnapshot, type MarketState,
} from '../../market-data';
import { streamProbeRecorder, type StreamProbeRecord } from './streamProbeRecorder';

export interface MarketDataTestHook {
  /** The ladders of every market of the committed map, as the replay tool prints them. */
  readonly snapshot: () => Record<string, MarketSnapshot>;
  readonly runnerNames: () => Record<string, Record<string, string | null>>;
  /** Opens a market empty, as a stream-only market starts, and makes it the window's current one. */
  readonly openEmpty: (marketId: string, register?: boolean) => void;
  readonly setActiveMarketIds: (ids: readonly string[]) => void;
  readonly setCurrentMarket: (marketId: string | null) => void;
  readonly addStreamUpdate: (batch: unknown) => void;
  /** The user's orders and position in the market context, as JSON. */
  readonly marketContext: () => unknown;
  /** Starts noting the stream path for the market commit benchmark, from the next batch on. */
  readonly startProbe: () => void;
  /** What was noted since the start; the probe keeps running. */
  readonly probeRecord: () => StreamProbeRecord | null;
}

let probeRecord: StreamProbeRecord | null = null;

const engines = createMarketEngines();

/** Hands this window's market data to a WebDriver test; renders nothing. */
export function MarketDataHook() {
  const store = useActiveMarketsStore();
  const dispatch = useActiveMarketsDispatch();
  const { setActiveMarketIds } = useActiveMarketIds();
  const { setCurrentActiveMarketId } = useCurrentMarket();
  const marketStore = useMarketStore();
  useEffect(() => {
    const committed = () => store.getSnapshot() as Record<string, MarketState>;
    window.__KELVARIN_TEST__ = {
      ...window.__KELVARIN_TEST__,
      marketData: {
        snapshot: () => Object.fromEntries(Object.entries(committed()).map(([id, market]) => [id, snapshotMarket(market)])),
        runnerNames: () =>
          Object.fromEntries(
            Object.entries(committed()).map(([id, market]) => [
              id,
              Object.fromEntries((market.runners ?? []).map((runner) => [runner.selectionId, (runner.runnerName as string) ?? null])),
            ]),
          ),
        openEmpty: (marketId, register = true) => {
          const market = engines.markets.create({ id: marketId }).updated;
          if (market) dispatch.addMarketFn(market);
          if (register) setActiveMarketIds((ids) => (ids.includes(marketId) ? ids : [...ids, marketId]));
          setCurrentActiveMarketId(marketId);
        },
        setActiveMarketIds: (ids) => setActiveMarketIds(ids),
        setCurrentMarket: (marketId) => setCurrentActiveMarketId(marketId),
        addStreamUpdate: (batch) => dispatch.addStreamUpdate(batch),
        startProbe: () => {
          const { probe, record } = streamProbeRecorder();
          probeRecord = record;
          setStreamProbe(probe);
        },
        probeRecord: () => probeRecord,
        marketContext: () => {
          const value = marketStore.getSnapshot();
          if (!value) return null;
          return JSON.parse(
            JSON.stringify({
              marketId: value.marketId,
              matchedBets: value.matchedBets,
              unMatchedBets: value.unMatchedBets,
              marketPnL: value.marketPnL,
              marketBalance: value.marketBalance,
              commission: value.commission,
            }),
          );
        },
      },
    };
  }, [store, dispatch, setActiveMarketIds, setCurrentActiveMarketId, marketStore]);
  return null;
}
