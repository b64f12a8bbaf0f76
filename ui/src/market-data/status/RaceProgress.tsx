import { useEffect, useMemo, useRef, useState } from 'react';
import { distanceOf, findRace, nextRaceDisplay, raceDurationSeconds, type RaceDisplay, type RaceRecord } from './raceStatus';

const KEYFRAMES_ID = 'race-progress-keyframes';

function addKeyframes() {
  if (typeof document === 'undefined' || document.getElementById(KEYFRAMES_ID)) return;
  const style = document.createElement('style');
  style.id = KEYFRAMES_ID;
  style.textContent = '@keyframes progress-indeterminate { from { background-position: 1rem 0; } to { background-position: 0 0; } }';
  document.head.appendChild(style);
}

export interface RaceProgressProps {
  readonly races: readonly RaceRecord[];
  readonly marketStartTime?: string;
  readonly marketName?: string;
  readonly meetingId?: string | number;
  readonly fillSpace?: boolean;
}

/** Where a horse race stands: its status, and once off a bar of the expected running time. */
export function RaceProgress({ races, marketStartTime, marketName, meetingId, fillSpace = false }: RaceProgressProps) {
  const race = useMemo(() => findRace(races, marketStartTime, meetingId), [races, marketStartTime, meetingId]);
  const display = useRef<RaceDisplay | null>(null);
  const basis = `${meetingId ?? ''}|${marketStartTime ?? ''}|${marketName ?? ''}`;
  const lastBasis = useRef(basis);
  if (lastBasis.current !== basis) {
    display.current = null;
    lastBasis.current = basis;
  }
  if (race) display.current = nextRaceDisplay(display.current, race, Date.now());
  const state = race ? display.current : null;
  const off = state?.statusKey === 'OFF';
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    if (!off) return undefined;
    addKeyframes();
    const timer = setInterval(() => setNow(Date.now()), 250);
    return () => clearInterval(timer);
  }, [off]);
  if (!state) return null;
  const expected = raceDurationSeconds(distanceOf(marketName));
  const elapsed = state._startedAtMs === null ? 0 : Math.max(0, (now - state._startedAtMs) / 1000);
  const dot = <span className="inline-block h-2 w-2 shrink-0 rounded-full" style={{ background: state.color }} />;
  return (
    <span data-testid="race-progress-status" className={`flex items-center gap-1.5 text-xs ${fillSpace ? 'flex-1' : ''}`}>
      {dot}
      {off ? 'Live!' : state.label}
      {off ? (
        <span data-testid="race-progress-bar" className={`h-1.5 overflow-hidden rounded bg-[var(--qx-s3)] ${fillSpace ? 'flex-1' : 'w-24'}`}>
          <span
            data-testid="race-progress-fill"
            className="block h-full"
            style={
              expected > 0
                ? { width: `${Math.min((elapsed / expected) * 100, 100)}%`, background: '#22c55e', transition: 'width 100ms linear' }
                : {
                    width: '100%',
                    backgroundImage: 'linear-gradient(45deg, rgba(255,255,255,0.25) 25%, transparent 25%, transparent 50%, rgba(255,255,255,0.25) 50%, rgba(255,255,255,0.25) 75%, transparent 75%)',
                    backgroundSize: '1rem 1rem',
                    animation: 'progress-indeterminate 1s linear infinite',
                  }
            }
          />
        </span>
      ) : null}
    </span>
  );
}
