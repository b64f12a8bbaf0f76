export interface RaceRecord {
  readonly raceId?: string;
  readonly meetingId?: string | number;
  readonly raceStatus?: string;
  readonly lastUpdated?: string;
  readonly offTime?: string;
  readonly startTime?: string;
}

export interface RaceStatusEntry {
  readonly color: string;
  readonly label: string;
}

const GREY = 'var(--qx-t3)';
const BLUE = '#3b82f6';
const YELLOW = '#eab308';
const AMBER = '#f59e0b';
const GREEN = '#22c55e';
const PRIMARY = 'var(--qx-t1)';
const RED = 'var(--qx-danger)';

export const RACE_STATUSES: Readonly<Record<string, RaceStatusEntry>> = Object.freeze({
  INACTIVE: { color: GREY, label: 'Inactive' },
  DORMANT: { color: GREY, label: 'Dormant' },
  ACTIVE: { color: BLUE, label: 'Active' },
  GOINGBEHIND: { color: YELLOW, label: 'Going Behind' },
  GOINGDOWN: { color: YELLOW, label: 'Going Down' },
  GOINGINSTALLS: { color: YELLOW, label: 'In Stalls' },
  ATTHEPOST: { color: AMBER, label: 'At The Post' },
  OFF: { color: GREEN, label: 'Off' },
  FINISHED: { color: PRIMARY, label: 'Finished' },
  WEIGHEDIN: { color: PRIMARY, label: 'Weighed In' },
  FALSESTART: { color: RED, label: 'False Start' },
  WITHDRAWN: { color: RED, label: 'Withdrawn' },
  DELAYED: { color: RED, label: 'Delayed' },
  VOIDEDRACE: { color: RED, label: 'Voided' },
  ABANDONED: { color: RED, label: 'Abandoned' },
});
export const UNKNOWN_RACE_STATUS: RaceStatusEntry = Object.freeze({ color: PRIMARY, label: '' });

const PRE_RACE = new Set(['INACTIVE', 'DORMANT', 'ACTIVE', 'GOINGBEHIND', 'GOINGDOWN', 'GOINGINSTALLS', 'ATTHEPOST']);

const FURLONG_SECONDS: Record<string, number> = { '5f': 60, '51/2f': 67, '6f': 74, '61/2f': 81, '7f': 88, '71/2f': 96 };

/** Expected running seconds of a distance text: a table up to 7½f, 104 s a mile and 18 s each furlong beyond. */
export function raceDurationSeconds(distance: string): number {
  if (distance in FURLONG_SECONDS) return FURLONG_SECONDS[distance] as number;
  const match = /^(\d)m(?:(\d)f)?$/.exec(distance);
  if (!match) return 0;
  const furlongs = Number(match[1]) * 8 + Number(match[2] ?? 0) - 8;
  if (Number(match[1]) < 1 || Number(match[1]) > 4 || furlongs > 24) return 0;
  return 104 + furlongs * 18;
}

/** The first distance of a market name (digits m digits f, digits m, or digits f), lower-cased. */
export function distanceOf(marketName: string | undefined): string {
  const text = (marketName ?? '').replace(/\s+/g, '').toLowerCase();
  return /\d+m\d+f|\d+m|\d+(?:1\/2)?f/.exec(text)?.[0] ?? '';
}

const hhmm = (date: Date, utc: boolean) => {
  const hours = utc ? date.getUTCHours() : date.getHours();
  const minutes = utc ? date.getUTCMinutes() : date.getMinutes();
  return `.${String(hours).padStart(2, '0')}${String(minutes).padStart(2, '0')}`;
};

/** The race of a market: by meeting, then by the start time's HHMM in UTC or local time. */
export function findRace(races: readonly RaceRecord[], marketStartTime: string | undefined, meetingId?: string | number): RaceRecord | null {
  if (!races.length || !marketStartTime) return null;
  const start = new Date(marketStartTime);
  if (Number.isNaN(start.getTime())) return null;
  let pool = races;
  if (meetingId !== undefined && meetingId !== null && meetingId !== '') {
    const meeting = String(meetingId);
    const kept = races.filter((race) => String(race.meetingId) === meeting || (race.raceId ?? '').startsWith(`${meeting}.`));
    if (kept.length) pool = kept;
  }
  const suffixes = [hhmm(start, true), hhmm(start, false)];
  return pool.find((race) => suffixes.some((suffix) => (race.raceId ?? '').endsWith(suffix))) ?? null;
}

export interface RaceDisplay extends RaceStatusEntry {
  readonly raceId: string;
  readonly statusKey: string;
  readonly race: RaceRecord;
  readonly _startedAtMs: number | null;
}

const firstDate = (...texts: (string | undefined)[]) => {
  for (const text of texts) {
    const time = text ? new Date(text).getTime() : NaN;
    if (!Number.isNaN(time)) return time;
  }
  return null;
};

/** The next display state of a race: an OFF race stays off through a late pre-race report and keeps its start. */
export function nextRaceDisplay(previous: RaceDisplay | null, race: RaceRecord, now: number): RaceDisplay {
  const statusKey = (race.raceStatus ?? '').toUpperCase();
  const entry = RACE_STATUSES[statusKey] ?? UNKNOWN_RACE_STATUS;
  const raceId = race.raceId ?? '';
  const same = previous !== null && previous.raceId === raceId;
  if (same && previous.statusKey === 'OFF' && PRE_RACE.has(statusKey)) return previous;
  let startedAt: number | null = null;
  if (statusKey === 'OFF') {
    startedAt = same && previous._startedAtMs !== null ? previous._startedAtMs : (firstDate(race.lastUpdated, race.offTime, race.startTime) ?? now);
  }
  return { ...entry, raceId, statusKey, race, _startedAtMs: startedAt };
}
