import { useMarket } from '../../../market-data';
import { NewLadder } from '../NewLadder';
import { ScrollToLadderProvider, useScrollToLadder } from '../scroll/ScrollToLadder';

function Ladders() {
  const { currentMarket } = useMarket();
  const { bumpRecenterTick } = useScrollToLadder();
  const runners = [...(currentMarket?.runners ?? [])].sort((a, b) => Number(a.sortPriority ?? 0) - Number(b.sortPriority ?? 0));
  return (
    <main data-testid="ladder-live" data-market-id={currentMarket?.marketId ?? ''} className="flex h-full flex-col p-1" style={{ background: '#000' }}>
      <button type="button" data-testid="ladder-live-centre" className="self-start px-2 text-xs text-white" onClick={bumpRecenterTick}>
        Centre
      </button>
      <div className="flex min-h-0 flex-1 gap-1">
        {runners.map((runner) => (
          <section key={runner.selectionId} data-testid="ladder-live-runner" className="flex h-full flex-col">
            <h2 className="truncate px-1 text-xs font-semibold text-white">{String(runner.runnerName ?? runner.selectionId)}</h2>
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
