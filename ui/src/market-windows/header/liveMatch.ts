// The live-match summary, set scores and timeline positions of the market header; pure functions.
import { footballMatchClock, type LiveScoreData } from '../../market-data/status/footballScore';

export interface LiveMatchState {
  readonly display?: number | string;
  readonly animate?: boolean;
  readonly color?: string;
  readonly extra?: number;
}

/** The match clock with how it is drawn: a running minute pulses, half and full time stand still. */
export function getLiveMatchState(entry: LiveScoreData | null | undefined, highlight = false): LiveMatchState {
  const clock = footballMatchClock(entry);
  if (clock.display === undefined && entry?.betfair?.status !== 'IN_PLAY') return {};
  if (clock.display === 'FT') return { display: 'FT', animate: false, color: 'text-white' };
  if (clock.display === 'HT') return { display: 'HT', animate: false, color: 'text-yellow-500' };
  return { display: clock.display, animate: true, color: highlight ? 'text-yellow-500' : 'text-green-500', extra: clock.extra };
}

export interface SetScore {
  readonly score: string;
  readonly color: string;
  readonly bold: boolean;
}

/** Each player's games per set, coloured by who leads the set in play and who won the others. */
export function parseSetScores(values: { player1SetScores?: string; player2SetScores?: string }): { 1: SetScore[]; 2: SetScore[] } {
  if (!values.player1SetScores || !values.player2SetScores) return { 1: [], 2: [] };
  const first = values.player1SetScores.split(',');
  const second = values.player2SetScores.split(',');
  const out: { 1: SetScore[]; 2: SetScore[] } = { 1: [], 2: [] };
  first.forEach((text, index) => {
    const other = second[index] ?? '';
    const a = Number(text);
    const b = Number(other);
    const last = index === first.length - 1;
    const win = last ? 'text-yellow-300' : 'text-green-300';
    if (last && a === b) {
      out[1].push({ score: text, color: 'text-primary-300', bold: true });
      out[2].push({ score: other, color: 'text-primary-300', bold: true });
      return;
    }
    out[1].push({ score: text, color: a > b ? win : 'text-primary-300', bold: a > b });
    out[2].push({ score: other, color: b > a ? win : 'text-primary-300', bold: b > a });
  });
  return out;
}

/** How full the two halves' bars are at a minute, in percent. */
export function halfBars(minute: number): [number, number] {
  if (minute > 0 && minute <= 45) return [(minute / 90) * 200, 0];
  if (minute > 45 && minute <= 90) return [100, (minute / 90 - 0.5) * 200];
  return [0, 0];
}

/** Where a minute stands on the timeline, in percent. */
export const timelinePosition = (minute: number) => (minute / 92) * 100;

export function radarWindowLabel(matchId: string | number | null | undefined): string {
  return `radar-${String(matchId ?? '').replace(/[^A-Za-z0-9_-]/g, '')}`;
}
