import { useEffect, useRef, useState } from 'react';
import { IoOpenOutline } from 'react-icons/io5';
import { useChartTimeframesOptional } from '../timeframes/ChartTimeframesProvider';
import { DEFAULT_RUNNER_CHART_WINDOWS, NARROW_CHART_PX, shownChartWindows } from './runnerChartWindows';
import { RunnerVolumeChart } from './RunnerVolumeChart';

export interface RunnerChartProps {
  readonly marketId: string;
  readonly selectionId: string;
  readonly chartVolTime?: string;
  readonly setChartVolTime?: (key: string) => void;
  /** Opens the market charts window on this runner. */
  readonly onPopOut?: () => void;
}

const IN_PLAY_TITLE = 'Available once the market is in play';

/** The small chart under a runner's ladder: price and volume over a chosen window, with a pop-out to the charts window. */
export default function RunnerChart({ marketId, selectionId, chartVolTime, setChartVolTime, onPopOut }: RunnerChartProps) {
  const windows = useChartTimeframesOptional()?.chartWindows ?? DEFAULT_RUNNER_CHART_WINDOWS;
  const [ownVolTime, setOwnVolTime] = useState('5m');
  const volTime = chartVolTime ?? ownVolTime;
  const chooseVolTime = setChartVolTime ?? setOwnVolTime;
  const [narrow, setNarrow] = useState(false);
  const box = useRef<HTMLDivElement | null>(null);

  useEffect(() => {
    const element = box.current;
    if (!element) return undefined;
    const observer = new ResizeObserver(() => setNarrow(element.clientWidth < NARROW_CHART_PX));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const offered = shownChartWindows(windows, narrow).filter((w) => !narrow || w.ms !== null);
  return (
    <div ref={box} data-testid="runner-chart" className="flex h-full min-h-0 flex-col">
      <div className="flex h-5 shrink-0 items-center gap-0.5 px-1 text-[10px]">
        {offered.map((w) => (
          <button
            key={w.key}
            type="button"
            data-testid={`runner-chart-vol-${w.key}`}
            aria-pressed={w.key === volTime}
            disabled={w.inPlay === true}
            title={w.inPlay ? IN_PLAY_TITLE : undefined}
            className={`rounded px-1 ${w.key === volTime ? 'bg-white/20 text-white' : 'text-gray-400'} disabled:opacity-40`}
            onClick={() => chooseVolTime(w.key)}
          >
            {w.label}
          </button>
        ))}
        <span className="flex-1" />
        {onPopOut && (
          <button type="button" data-testid="runner-chart-popout" title="Pop out detailed charts for this runner" className="px-1 text-gray-300" onClick={onPopOut}>
            <IoOpenOutline aria-hidden />
          </button>
        )}
      </div>
      <div className="relative min-h-0 flex-1">
        <RunnerVolumeChart marketId={marketId} selectionId={selectionId} windowKey={volTime} windows={windows} />
      </div>
    </div>
  );
}
