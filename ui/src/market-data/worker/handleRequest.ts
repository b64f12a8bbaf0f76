import { mergeMarketBatch, type BatchItem } from '../engine/batch';
import { createWorkerEngines, type MarketEngines } from '../engine/engines';
import { shareLayout } from '../engine/marketLayout';
import type { Runners } from '../engine/runners';
import type { EngineSettings, MarketState } from '../engine/types';
import { isRemoval, type MarketWorkerRequest, type MarketWorkerResult, type WorkerMarket } from './protocol';

const LINE_END = '\r\n';

/** The batch with every multi-line text cut into its lines. */
function linesOf(items: readonly BatchItem[]): BatchItem[] {
  const lines: BatchItem[] = [];
  for (const item of items) {
    if (typeof item !== 'string' || !item.includes(LINE_END)) {
      lines.push(item);
      continue;
    }
    for (const line of item.split(LINE_END)) if (line !== '') lines.push(line);
  }
  return lines;
}

type Counted = { selectionId?: unknown; _updateCount?: number };

/**
 * How many results each runner has been in, which the page's pruning reads. Kept beside the
 * runners: a merged runner is built from its own fields, which an in-place count would miss.
 */
function createUpdateCounts() {
  const byMarket = new Map<string, Map<string, number>>();
  return {
    /** Takes the page's counts of a market it sent. */
    seed(marketId: string, market: MarketState) {
      const counts = new Map<string, number>();
      for (const runner of (market.runners ?? []) as unknown as readonly Counted[]) counts.set(String(runner.selectionId), runner._updateCount ?? 0);
      byMarket.set(marketId, counts);
    },
    forget: (marketId: string) => byMarket.delete(marketId),
    clear: () => byMarket.clear(),
    /** Counts one more result for every runner of the market, on the runners themselves. */
    count(marketId: string, market: MarketState) {
      let counts = byMarket.get(marketId);
      if (!counts) byMarket.set(marketId, (counts = new Map()));
      for (const runner of (market.runners ?? []) as unknown as readonly Counted[]) {
        const key = String(runner.selectionId);
        const next = (counts.get(key) ?? 0) + 1;
        counts.set(key, next);
        runner._updateCount = next;
      }
    },
  };
}

/**
 * The market to send: runners the batch left as they were are null, the page has them; the
 * others go with their ladders against the page's copies, or whole for a market the page has
 * just sent (its copy may differ in levels without money, which the page drops in place).
 * `onPrevious`: only the market's fields that moved since `before` go.
 */
function forThePage(runners: Runners, market: MarketState, before: MarketState | undefined, whole: boolean, onPrevious: boolean): WorkerMarket {
  const previous = before?.runners;
  const sent = (market.runners ?? []).map((runner, index) => {
    const held = previous?.[index];
    if (runner === held) return null;
    return runners.toWire(runner, !whole && held?.selectionId === runner.selectionId ? held : undefined);
  });
  if (!onPrevious || before === undefined) return { ...market, runners: sent };
  const moved: Record<string, unknown> = {};
  for (const key in market) if (key !== 'runners' && market[key as keyof MarketState] !== before[key as keyof MarketState]) moved[key] = market[key as keyof MarketState];
  moved.runners = sent;
  return moved as WorkerMarket;
}

/**
 * Whether the page's copy of the market is `before` with the same keys in the same order, so
 * that the fields that moved are all it needs: most batches move two or three of forty.
 */
const againstPrevious = (market: MarketState, before: MarketState | undefined, whole: boolean): boolean =>
  !whole && before !== undefined && shareLayout(market, before);

/**
 * What the market worker answers to one message. It holds the window's markets between batches,
 * as the page last sent them or as its own merges left them, so that a batch carries only what
 * changed on the page.
 */
export function createRequestHandler(engines: MarketEngines = createWorkerEngines()) {
  let held: Record<string, MarketState> = {};
  const counts = createUpdateCounts();
  let settings: EngineSettings = {};
  // Markets taken from the page and not yet sent back.
  const fromPage = new Set<string>();
  const drop = (marketId: string) => {
    delete held[marketId];
    counts.forget(marketId);
    fromPage.delete(marketId);
  };
  return (request: MarketWorkerRequest): MarketWorkerResult => {
    if (isRemoval(request)) {
      drop(request.marketId);
      return { type: 'MARKET_REMOVED', marketId: request.marketId };
    }
    if (request.replaceAll) {
      held = {};
      counts.clear();
      fromPage.clear();
    }
    for (const id in request.changedMarkets) {
      const market = request.changedMarkets[id] as MarketState;
      held[id] = market;
      counts.seed(id, market);
      fromPage.add(id);
    }
    for (const id of request.droppedMarketIds ?? []) drop(id);
    if (request.settings) settings = request.settings;
    const before = { ...held };
    const result = mergeMarketBatch(engines.markets, held, linesOf(request.incomingBatchData ?? []), settings);
    const updated: Record<string, WorkerMarket> = {};
    const fieldsOnPrevious: string[] = [];
    for (const id in result.updated) {
      const market = result.updated[id] as MarketState;
      counts.count(id, market);
      held[id] = market;
      const whole = fromPage.delete(id);
      const onPrevious = againstPrevious(market, before[id], whole);
      if (onPrevious) fieldsOnPrevious.push(id);
      updated[id] = forThePage(engines.runners, market, before[id], whole, onPrevious);
    }
    return fieldsOnPrevious.length ? { updated, actions: result.actions, fieldsOnPrevious } : { updated, actions: result.actions };
  };
}
