import { useMarket, type RunnerState } from '../../market-data';
import { useUserSettings } from '../../storage';
import { ladderBodyWidth, LADDER_GAP } from '../windowWidths';
import { helperPrice } from './helperModel';

/** The displayed runners side by side, one ladder place each. */
export function LadderRow({ shownIds }: { shownIds: readonly string[] }) {
  const { settings } = useUserSettings();
  const { marketWithRunnersAsObjs } = useMarket();
  const width = ladderBodyWidth(settings.marketGlobal?.ladderRowWidth, true);
  return (
    <div data-testid="market-view-ladders" className="flex min-h-0 flex-1" style={{ gap: LADDER_GAP }}>
      {shownIds.map((id) => {
        const runner = marketWithRunnersAsObjs[id] as RunnerState | undefined;
        return (
          <section
            key={id}
            data-testid="ladder-slot"
            data-selection-id={id}
            className="qx-panel flex flex-col overflow-hidden"
            style={{ width, flex: `0 0 ${width}px` }}
          >
            <h2 className="truncate px-1 py-0.5 text-xs font-semibold">{String(runner?.runnerName ?? id)}</h2>
            <div className="grid grid-cols-3 gap-px px-1 text-center text-[11px] tabular-nums">
              <span className="rounded bg-[color-mix(in_srgb,var(--qx-back,#3b82f6)_50%,transparent)]">{runner ? (helperPrice(runner, 'back') ?? '-') : '-'}</span>
              <span>{runner ? (helperPrice(runner, 'center') ?? '-') : '-'}</span>
              <span className="rounded bg-[color-mix(in_srgb,var(--qx-lay,#ef4444)_50%,transparent)]">{runner ? (helperPrice(runner, 'lay') ?? '-') : '-'}</span>
            </div>
          </section>
        );
      })}
    </div>
  );
}
