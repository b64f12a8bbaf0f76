import { ClothBadge } from './ClothBadge';
import { OddsBadge } from './OddsBadge';
import { runnerLine, type RunnerOption } from './runnerOptions';

export function RunnerMenuLine({ runner }: { runner: RunnerOption }) {
  const line = runnerLine(runner);
  return (
    <>
      <ClothBadge clothNumber={line.clothNumber} colorsFilename={line.silks} />
      <span className="min-w-0 flex-1 truncate">{line.name}</span>
      <OddsBadge price={line.lastPriceTraded} />
    </>
  );
}
