import type { ReactNode } from 'react';
import { IoFootball, IoSwapHorizontal } from 'react-icons/io5';
import { splitEventName } from '../../utils';
import type { LiveScoreEntry } from '../../browser';
import { DelayPill } from './DelayPill';
import { getLiveMatchState, halfBars, timelinePosition } from './liveMatch';
import { MarketStatusBadge } from './MarketStatusBadge';
import { competitionLine } from './startTime';

interface Side {
  readonly score?: number | string;
  readonly numberOfRedCards?: number;
}
interface Incident {
  readonly updateType?: string;
  readonly team?: string;
  readonly elapsedRegularTime?: number;
  readonly updateId?: number | string;
}
interface FootballFeed {
  readonly score?: { readonly home?: Side; readonly away?: Side };
  readonly updateDetails?: readonly Incident[];
}

const card = (colour: string) => <span className={`inline-block h-2.5 w-[7px] rounded-[1px] ${colour}`} />;
const INCIDENT_ICONS: Readonly<Record<string, ReactNode>> = {
  YellowCard: card('bg-yellow-400'),
  RedCard: card('bg-red-600'),
  Goal: <IoFootball className="text-white" />,
  substitution: <IoSwapHorizontal className="text-white" />,
};

const redCards = (side: Side | undefined) =>
  Array.from({ length: Number(side?.numberOfRedCards) || 0 }, (_, i) => <span key={i} data-testid="market-red-card">{card('bg-red-600')}</span>);

function Scoreboard({ name, live }: { name: string; live: LiveScoreEntry | undefined }) {
  const sides = splitEventName(name);
  const feed = (live as { betfair?: FootballFeed } | undefined)?.betfair;
  if (sides.length !== 2) {
    return <div data-testid="market-live-scoreboard" className="text-center font-semibold">{name}</div>;
  }
  const home = Number(feed?.score?.home?.score ?? 0) || 0;
  const away = Number(feed?.score?.away?.score ?? 0) || 0;
  const goals = (mine: number, theirs: number) => (mine > theirs ? 'font-bold text-yellow-400' : '');
  return (
    <div data-testid="market-live-scoreboard" className="grid grid-cols-12 items-center gap-2">
      <span className="col-span-5 flex items-center justify-end gap-1 truncate font-semibold">{sides[0]}{redCards(feed?.score?.home)}</span>
      <span className="col-span-2 text-center text-lg">
        {feed ? (
          <span data-testid="market-live-score">
            <span className={goals(home, away)}>{home}</span>
            <span className="mx-1 animate-pulse">:</span>
            <span className={goals(away, home)}>{away}</span>
          </span>
        ) : (
          <span className="font-bold text-green-500">v</span>
        )}
      </span>
      <span className="col-span-5 flex items-center gap-1 truncate font-semibold">{redCards(feed?.score?.away)}{sides[1]}</span>
    </div>
  );
}

function Timeline({ live }: { live: LiveScoreEntry }) {
  const state = getLiveMatchState(live as never);
  if (typeof state.display !== 'number' || state.display < 0) return null;
  const minute = state.display;
  const [first, second] = halfBars(minute);
  const marker = first === 0 && second === 0 ? 0 : timelinePosition(minute);
  const incidents = ((live as { betfair?: FootballFeed }).betfair?.updateDetails ?? []).filter((i) => INCIDENT_ICONS[i.updateType ?? '']);
  const row = (team: string) =>
    incidents
      .map((incident, index) => ({ incident, index }))
      .filter(({ incident }) => (incident.team ?? 'home') === team)
      .map(({ incident, index }) => (
        <span
          key={`${team}${index}`}
          data-testid={`market-live-incident-${incident.updateId ?? incident.elapsedRegularTime ?? index}`}
          title={`${incident.elapsedRegularTime ?? ''}'`}
          className="absolute -translate-x-1/2 text-[10px]"
          style={{ left: `${timelinePosition(Number(incident.elapsedRegularTime) || 0)}%` }}
        >
          {INCIDENT_ICONS[incident.updateType ?? '']}
        </span>
      ));
  return (
    <div data-testid="market-live-timeline" className="relative mt-1 flex flex-col gap-0.5 px-2">
      <div className="relative h-3">{row('home')}</div>
      <div className="relative flex gap-0.5">
        <div className="h-1 flex-1 rounded bg-[var(--qx-s3)]"><div className="h-1 rounded bg-green-500" style={{ width: `${first}%` }} /></div>
        <div className="h-1 flex-1 rounded bg-[var(--qx-s3)]"><div className="h-1 rounded bg-green-500" style={{ width: `${second}%` }} /></div>
        <span data-testid="market-live-time" className={`absolute -top-4 -translate-x-1/2 text-[10px] ${state.color}`} style={{ left: `${marker}%` }}>
          {minute}'
        </span>
      </div>
      <div className="relative h-3">{row('away')}</div>
      <div className="flex justify-between text-[9px] text-[var(--qx-t3)]"><span>0'</span><span>45'</span><span>90'</span></div>
    </div>
  );
}

interface FootballLivePanelProps {
  readonly event: { readonly name?: string; readonly openDate?: string } | undefined;
  readonly competitionName: string;
  readonly width?: string;
  readonly live: LiveScoreEntry | undefined;
}

/** A football match as it stands: score, red cards and the incidents along the minutes. */
export function FootballLivePanel({ event, competitionName, width = 'col-span-4', live }: FootballLivePanelProps) {
  return (
    <div className={`${width} flex flex-col gap-1`}>
      <div className="flex items-start justify-between">
        <span className="truncate text-xs text-[var(--qx-t3)]">{competitionLine(competitionName, event?.openDate)}</span>
        <div className="flex items-center gap-1">
          <DelayPill />
          <MarketStatusBadge />
        </div>
      </div>
      <Scoreboard name={event?.name ?? ''} live={live} />
      {live ? (
        <div data-testid="market-live-panel" className="rounded ring-1 ring-green-600">
          <Timeline live={live} />
        </div>
      ) : null}
    </div>
  );
}
