import { useState } from 'react';
import { useMarket, type RunnerState } from '../../market-data';
import { ArmedTriggers, BetsPanel, QuickBetForm, ScrollToLadderProvider, SlimTriggersBar } from '../../orders';
import { useServices } from '../providers/Services';

type Entry = { side: 'BACK' | 'LAY'; runner: RunnerState; price: number };

/** The bets panel, the triggers bar and bet entry over the window's current market, for end-to-end tests. */
export default function BetsPreview() {
  const { betService } = useServices();
  const { currentMarket, marketDefinitions } = useMarket();
  const [entry, setEntry] = useState<Entry | null>(null);
  return (
    <ScrollToLadderProvider>
      <div data-testid="bets-preview" className="flex h-full gap-2 p-2">
        <div className="w-[300px] shrink-0">
          <BetsPanel betService={betService} />
        </div>
        <section className="flex min-w-0 flex-1 flex-col gap-2">
          <SlimTriggersBar />
          <ArmedTriggers />
          {(currentMarket?.runners ?? []).map((runner) => {
            const back = Number(runner.highest?.lay) || null;
            const lay = Number(runner.lowest?.back) || null;
            return (
              <div key={runner.selectionId} data-testid="entry-runner" className="qx-card flex items-center gap-2 px-2 py-1 text-sm">
                <span className="flex-1 truncate">{String(runner.runnerName ?? runner.selectionId)}</span>
                {([['BACK', back], ['LAY', lay]] as const).map(([side, price]) => (
                  <button
                    key={side}
                    type="button"
                    data-testid={`entry-${side.toLowerCase()}-${runner.selectionId}`}
                    className="qx-btn w-16 tabular-nums"
                    style={{ background: `var(--qx-${side === 'BACK' ? 'back' : 'lay'})` }}
                    disabled={price === null}
                    onClick={() => price !== null && setEntry({ side, runner, price })}
                  >
                    {price ?? '—'}
                  </button>
                ))}
              </div>
            );
          })}
        </section>
      </div>
      {entry && currentMarket ? (
        <QuickBetForm
          side={entry.side}
          price={entry.price}
          amount={10}
          runnerData={entry.runner}
          marketDefinitions={marketDefinitions}
          marketData={currentMarket}
          source="ladder"
          betService={betService}
          onClose={() => setEntry(null)}
        />
      ) : null}
    </ScrollToLadderProvider>
  );
}
