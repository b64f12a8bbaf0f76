import { useUserSettings } from '../../../storage';
import { useEventLivescore } from '../../livescores/LivescoresProvider';
import type { HomeRow } from '../lists/rowTypes';

interface Score {
  readonly betfair?: { readonly score?: { readonly home?: { readonly score?: number }; readonly away?: { readonly score?: number } } };
}

/** Home, separator and away at the first " v " or " @ ", else nothing. */
export function splitLabel(name: string): [string, string, string] | null {
  const match = / (v|@) /.exec(name);
  if (!match) return null;
  return [name.slice(0, match.index), match[1] as string, name.slice(match.index + match[0].length)];
}

const leads = (own: number, other: number) => own > other || (own === other && own > 0);

/** An event's name in the tree, with the football score beside each team while live scores are shown. */
export function EventLabel({ row, sportId }: { row: HomeRow; sportId: string }) {
  const { settings } = useUserSettings();
  const name = String(row.event?.name ?? row.name ?? '');
  const score = useEventLivescore(String(row.event?.id ?? '') || null) as Score | undefined;
  const parts = splitLabel(name);
  const home = score?.betfair?.score?.home?.score;
  const away = score?.betfair?.score?.away?.score;
  if (parts && sportId === '1' && settings.global?.showLiveScores !== false && home !== undefined && away !== undefined) {
    const [first, separator, second] = parts;
    // Written away "@" home, each score still stands by its own team.
    const [left, right] = separator === '@' ? [away, home] : [home, away];
    return (
      <span className="truncate">
        {first} <b className={leads(left, right) ? 'text-yellow-300' : ''}>{left}</b> - <b className={leads(right, left) ? 'text-yellow-300' : ''}>{right}</b> {second}
      </span>
    );
  }
  const pieces = name.split(/( v | @ )/);
  return (
    <span className="truncate">
      {pieces.map((piece, index) => (index % 2 === 1 ? <span key={index} className="text-orange-400">{piece}</span> : piece))}
    </span>
  );
}
