import { useMarket } from '../../../market-data';
import { NewLadder } from '../NewLadder';

/** Every runner's ladder of the window's current market, side by side. */
export default function LiveLadders() {
  const { currentMarket } = useMarket();
  const runners = [...(currentMarket?.runners ?? [])].sort((a, b) => Number(a.sortPriority ?? 0) - Number(b.sortPriority ?? 0));
  return (
    <main data-testid="ladder-live" data-market-id={currentMarket?.marketId ?? ''} className="flex h-full gap-1 p-1" style={{ background: '#000' }}>
      {runners.map((runner) => (
        <section key={runner.selectionId} data-testid="ladder-live-runner" className="flex h-full flex-col">
          <h2 className="truncate px-1 text-xs font-semibold text-white">{String(runner.runnerName ?? runner.selectionId)}</h2>
          <div className="min-h-0 flex-1">
            <NewLadder selectionId={runner.selectionId} />
          </div>
        </section>
      ))}
    </main>
  );
}
