import type { LiveScoreEntry } from '../../browser';
import { splitEventName } from '../../utils';
import { LogoImage } from './LogoImage';
import { parseSetScores, type SetScore } from './liveMatch';

interface TennisValues {
  readonly player1?: string;
  readonly player2?: string;
  readonly player1PointsWon?: string;
  readonly player2PointsWon?: string;
  readonly player1SetScores?: string;
  readonly player2SetScores?: string;
  readonly serving?: string;
  readonly server?: string;
  readonly firstToServe?: string;
}
interface TennisFeed {
  readonly values?: TennisValues;
  readonly server?: string;
  readonly firstToServe?: string;
}
interface TennisRunner {
  readonly id?: string | number;
  readonly runnerName?: string;
}

/** The players' names in the feed's order: the market's runners when the feed names them. */
export function tennisNames(eventName: string, values: TennisValues, runners: readonly TennisRunner[]): [string, string] {
  const pieces = splitEventName(eventName);
  let names: [string, string] = [pieces[0] ?? '', pieces[1] ?? ''];
  const [first, second] = runners;
  if (first && second && (values.player1 || values.player2)) {
    if (String(first.id) === values.player1 || String(second.id) === values.player2) names = [first.runnerName ?? '', second.runnerName ?? ''];
    else if (String(second.id) === values.player1) names = [second.runnerName ?? '', first.runnerName ?? ''];
  }
  return names;
}

export function tennisServer(feed: TennisFeed | undefined): '1' | '2' | null {
  const values = feed?.values ?? {};
  const server = values.serving ?? values.server ?? feed?.server ?? values.firstToServe ?? feed?.firstToServe;
  return server === '1' || server === '2' ? server : null;
}

const Sets = ({ scores, big }: { scores: readonly SetScore[]; big?: boolean }) => (
  <span className={`flex gap-1 ${big ? 'text-lg' : 'text-[10px]'}`}>
    {scores.map((set, i) => <span key={i} className={`${set.color} ${set.bold ? 'font-bold' : ''}`}>{set.score}</span>)}
  </span>
);
const ServeDot = ({ on }: { on: boolean }) => <span className={`inline-block h-1.5 w-1.5 rounded-full ${on ? 'bg-yellow-400' : 'bg-transparent'}`} />;

interface TennisScoreboardProps {
  readonly event: { readonly name?: string } | undefined;
  readonly live: LiveScoreEntry | undefined;
  readonly logo?: boolean;
  readonly runners?: readonly TennisRunner[];
  readonly isInline?: boolean;
  readonly slim?: boolean;
}

/** A tennis match's sets, points and server in a slim, inline or full layout. */
export function TennisScoreboard({ event, live, logo = false, runners = [], isInline = false, slim = false }: TennisScoreboardProps) {
  const feed = (live as { betfair?: TennisFeed } | undefined)?.betfair;
  const values = feed?.values ?? {};
  const names = tennisNames(event?.name ?? '', values, runners);
  const sets = parseSetScores(values);
  const server = tennisServer(feed);
  const points = [values.player1PointsWon, values.player2PointsWon];
  const hasPoints = Boolean(points[0] || points[1]);
  const players = [1, 2] as const;
  if (slim) {
    return (
      <div data-testid="tennis-scoreboard" className="flex items-center gap-1">
        <div className="flex flex-col"><Sets scores={sets[1]} /><Sets scores={sets[2]} /></div>
        {hasPoints ? <div className="flex flex-col rounded border border-[var(--qx-line-strong)] px-1 text-[10px]"><span>{points[0]}</span><span>{points[1]}</span></div> : null}
        <div className="flex flex-col text-[10px]">
          {players.map((p) => <span key={p} className="flex max-w-[100px] items-center gap-1 truncate" title={names[p - 1]}><ServeDot on={server === String(p)} />{names[p - 1]}</span>)}
        </div>
      </div>
    );
  }
  if (isInline) {
    return (
      <div data-testid="tennis-scoreboard" className="flex flex-col">
        {players.map((p) => (
          <div key={p} className="grid grid-cols-12 items-center gap-1">
            <span className="col-span-4 flex justify-end"><Sets scores={sets[p]} big /></span>
            <span className="col-span-1 rounded border border-[var(--qx-line-strong)] text-center">{hasPoints ? points[p - 1] : ''}</span>
            {logo ? <LogoImage className="col-span-1 h-5 w-5 object-contain" /> : null}
            <span className="col-span-6 flex items-center gap-1 font-bold"><ServeDot on={server === String(p)} />{names[p - 1]}</span>
          </div>
        ))}
      </div>
    );
  }
  return (
    <div data-testid="tennis-scoreboard" className="flex items-center gap-2">
      <div className="flex flex-col">{players.map((p) => <Sets key={p} scores={sets[p]} big />)}</div>
      <div className={`flex flex-col rounded border border-[var(--qx-line-strong)] px-1 ${hasPoints ? 'bg-[var(--qx-s0)]' : ''}`}>
        <span>{points[0]}</span><span>{points[1]}</span>
      </div>
      <div className="flex flex-col">
        {players.map((p) => (
          <span key={p} className="flex items-center gap-1 font-semibold">
            {logo ? <LogoImage className="h-4 w-4 object-contain" /> : null}<ServeDot on={server === String(p)} />{names[p - 1]}
          </span>
        ))}
      </div>
    </div>
  );
}
