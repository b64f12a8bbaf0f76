// What an event row shows of a live score beside each side's name; pure, from the score entry.

interface Side {
  readonly score?: number;
  readonly numberOfRedCards?: number;
}
interface TennisValues {
  readonly player1SetScores?: string;
  readonly player2SetScores?: string;
  readonly player1PointsWon?: string;
  readonly player2PointsWon?: string;
  readonly serving?: string;
  readonly server?: string;
  readonly firstToServe?: string;
}
export interface RowScoreEntry {
  readonly betfair?: {
    readonly score?: { readonly home?: Side; readonly away?: Side };
    readonly values?: TennisValues;
  };
}

export interface FootballLine {
  readonly score: number;
  readonly leads: boolean;
  readonly redCards: number;
}
export interface TennisLine {
  readonly sets: readonly string[];
  readonly points: string;
  readonly serving: boolean;
}

const redCards = (side: Side | undefined) => {
  const count = Number(side?.numberOfRedCards ?? 0);
  // No side has more players than eleven to send off: a feed's larger count draws no wall of squares.
  return Number.isInteger(count) && count > 0 ? Math.min(count, 11) : 0;
};

/** Home and away lines, once both scores are known; a side leads when ahead or level above zero. */
export function footballLines(entry: RowScoreEntry | undefined): [FootballLine, FootballLine] | null {
  const home = entry?.betfair?.score?.home;
  const away = entry?.betfair?.score?.away;
  if (typeof home?.score !== 'number' || typeof away?.score !== 'number') return null;
  const leads = (own: number, other: number) => own > other || (own === other && own > 0);
  return [
    { score: home.score, leads: leads(home.score, away.score), redCards: redCards(home) },
    { score: away.score, leads: leads(away.score, home.score), redCards: redCards(away) },
  ];
}

/** Each player's games per set, points ("-" for a side missing while the other is known) and serve. */
export function tennisLines(entry: RowScoreEntry | undefined): [TennisLine, TennisLine] | null {
  const values = entry?.betfair?.values;
  if (!values?.player1SetScores || !values.player2SetScores) return null;
  const server = values.serving ?? values.server ?? values.firstToServe;
  const known = Boolean(values.player1PointsWon || values.player2PointsWon);
  const points = (own: string | undefined) => (own ? own : known ? '-' : '');
  return [
    { sets: values.player1SetScores.split(','), points: points(values.player1PointsWon), serving: server === '1' },
    { sets: values.player2SetScores.split(','), points: points(values.player2PointsWon), serving: server === '2' },
  ];
}
