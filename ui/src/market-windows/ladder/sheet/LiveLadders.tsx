import { useMarketSelector, type MarketValue } from '../../../market-data';
import { NewLadder } from '../NewLadder';
import { ScrollToLadderProvider, useScrollToLadder } from '../scroll/ScrollToLadder';

interface ShownRunner {
  readonly selectionId: string | number;
  readonly name: string;
}

interface ShownMarket {
  readonly marketId: string;
  readonly runners: readonly ShownRunner[];
}

const NO_MARKET: ShownMarket = { marketId: '', runners: [] };

function shownMarket(value: MarketValue | null): ShownMarket {
  const market = value?.currentMarket;
  if (!market) return NO_MARKET;
  const runners = [...(market.runners ?? [])]
    .sort((a, b) => Number(a.sortPriority ?? 0) - Number(b.sortPriority ?? 0))
    .map((runner) => ({ selectionId: runner.selectionId, name: String(runner.runnerName ?? runner.selectionId) }));
  return { marketId: String(market.marketId ?? ''), runners };
}

// The ladders read their runners at paint time: a commit that moves only prices leaves this view as it is.
const sameShownMarket = (a: ShownMarket, b: ShownMarket) =>
  a.marketId === b.marketId &&
  a.runners.length === b.runners.length &&
  a.runners.every((runner, index) => runner.selectionId === b.runners[index]?.selectionId && runner.name === b.runners[index]?.name);

function Ladders() {
  const { marketId, runners } = useMarketSelector(shownMarket, sameShownMarket);
  const { bumpRecenterTick } = useScrollToLadder();
  return (
    <main data-testid="ladder-live" data-market-id={marketId} className="flex h-full flex-col p-1" style={{ background: '#000' }}>
      <button type="button" data-testid="ladder-live-centre" className="self-start px-2 text-xs text-white" onClick={bumpRecenterTick}>
        Centre
      </button>
      <div className="flex min-h-0 flex-1 gap-1">
        {runners.map((runner) => (
          <section key={runner.selectionId} data-testid="ladder-live-runner" className="flex h-full flex-col">
            <h2 className="truncate px-1 text-xs font-semibold text-white">{runner.name}</h2>
            <div className="min-h-0 flex-1">
              <NewLadder selectionId={runner.selectionId} />
            </div>
          </section>
        ))}
      </div>
    </main>
  );
}

/** Every runner's ladder of the window's current market, side by side, with a button that centres them all. */
export default function LiveLadders() {
  return (
    <ScrollToLadderProvider>
      <Ladders />
    </ScrollToLadderProvider>
  );
}
