import type { LiveScoreEntry } from '../../browser';
import { DelayPill } from './DelayPill';
import { MarketStatusBadge } from './MarketStatusBadge';
import { TennisScoreboard } from './TennisScoreboard';

interface TennisLivePanelProps {
  readonly event: { readonly name?: string } | undefined;
  readonly competitionName: string;
  readonly width?: string;
  readonly live: LiveScoreEntry | undefined;
  readonly runners: readonly { readonly id?: string; readonly runnerName?: string }[];
}

/** A tennis match in the header: competition, delay and status over the full scoreboard. */
export function TennisLivePanel({ event, competitionName, width = 'col-span-4', live, runners }: TennisLivePanelProps) {
  return (
    <div className={`${width} flex flex-col gap-1`}>
      <div className="flex items-start justify-between">
        <span className="truncate text-xs text-[var(--qx-t3)]">{competitionName}</span>
        <div className="flex items-center gap-1">
          <DelayPill />
          <MarketStatusBadge />
        </div>
      </div>
      <TennisScoreboard event={event} live={live} logo runners={runners} />
    </div>
  );
}
