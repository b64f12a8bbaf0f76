import type { ActiveMarketsStore, MarketState, RunnerState } from '../../market-data';
import { cancellingBets, pendingBetEngine } from '../../orders';
import type { LadderFeed } from './canvas/ladderFrame';
import type { TriggerLike } from './model/priceMarks';

interface CountdownSource {
  getActiveSnapshot(): Readonly<Record<string, number>>;
  subscribeAny(listener: () => void): () => void;
}

const NO_COUNTDOWNS: Readonly<Record<string, number>> = Object.freeze({});
const noCountdowns: CountdownSource = { getActiveSnapshot: () => NO_COUNTDOWNS, subscribeAny: () => () => undefined };

/** A ladder's feed from the window's live market map, trigger engine, countdowns and cancellations. */
export function marketLadderFeed({ markets, marketId, selectionId, countdowns, secondaryCountdowns = noCountdowns }: {
  markets: ActiveMarketsStore; marketId: string; selectionId: string; countdowns: CountdownSource; secondaryCountdowns?: CountdownSource;
}): LadderFeed {
  const market = (): MarketState | undefined => markets.getLiveSnapshot()[marketId];
  const runners = (): readonly RunnerState[] => market()?.runners ?? [];
  const selection = Number(selectionId);
  return {
    runner: () => runners().find((runner) => String(runner.selectionId) === selectionId) ?? null,
    sharkRunner: () => {
      const all = runners();
      return all.length === 2 ? (all.find((runner) => String(runner.selectionId) !== selectionId) ?? null) : null;
    },
    marketStatus: () => String(market()?.status ?? '').toUpperCase(),
    triggers: () => pendingBetEngine.store.bySelection(marketId, selection) as readonly TriggerLike[],
    countdowns: () => countdowns.getActiveSnapshot(),
    secondaryCountdowns: () => secondaryCountdowns.getActiveSnapshot(),
    cancelling: () => cancellingBets.getSnapshot(),
    subscribe: (listener) => {
      const stops = [
        pendingBetEngine.subscribe(listener), countdowns.subscribeAny(listener), secondaryCountdowns.subscribeAny(listener),
        cancellingBets.subscribe(listener), markets.subscribe(listener), markets.subscribeLive(listener),
      ];
      return () => {
        for (const stop of stops) stop();
      };
    },
  };
}
