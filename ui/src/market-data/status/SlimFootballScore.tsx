import { splitEventName } from '../../utils';
import { footballMatchClock, matchTimeText, type LiveScoreData } from './footballScore';

const YELLOW = '#facc15';

/** The compact football score of a market bar: names, the score with the leader in yellow, the match time. */
export function SlimFootballScore({ eventName = '', liveScoreData, compact = false }: { eventName?: string; liveScoreData?: LiveScoreData | null; compact?: boolean }) {
  const record = liveScoreData?.betfair;
  if (!record) return null;
  const time = matchTimeText(footballMatchClock(liveScoreData));
  const [home = '', away = ''] = splitEventName(eventName);
  const homeScore = Number(record.score?.home?.score ?? 0);
  const awayScore = Number(record.score?.away?.score ?? 0);
  const chip = (
    <span data-testid="slim-football-score" className="rounded bg-[var(--qx-s3)] px-1.5 font-semibold tabular-nums text-white">
      <span style={homeScore > awayScore ? { color: YELLOW } : undefined}>{homeScore}</span>:
      <span style={awayScore > homeScore ? { color: YELLOW } : undefined}>{awayScore}</span>
    </span>
  );
  const timeText = time ? <span data-testid="slim-football-time">{time}</span> : null;
  if (compact) {
    return (
      <span data-testid="slim-football-livescore-compact" className="flex items-center gap-1 text-xs">
        {timeText}
        {chip}
      </span>
    );
  }
  const name = (text: string) => (
    <span className="max-w-[80px] truncate" title={text}>
      {text}
    </span>
  );
  return (
    <span data-testid="slim-football-livescore" className="flex items-center gap-1 text-xs">
      {name(home)}
      {chip}
      {name(away)}
      {timeText}
    </span>
  );
}
