import { PingPill, PingPillView, RaceProgress, SlimFootballScore, type StreamLevel } from '../../market-data';

const LEVELS: readonly [StreamLevel, number | null][] = [
  ['pending', null], ['ok', 250], ['slow', 1500], ['bad', 10000], ['down', 300],
];
const OFF_AT = new Date(Date.now() - 160000).toISOString();
const START = '2030-01-01T14:30:00.000Z';

/** The live status widgets side by side, for the end-to-end captures of a test build. */
export default function LiveStatusPreview() {
  return (
    <div data-testid="live-status-preview" className="flex flex-col gap-3 p-4 text-sm">
      <div className="flex items-center gap-2">
        <span className="w-28 text-[var(--qx-t3)]">This stream</span>
        <PingPill />
      </div>
      <div className="flex items-center gap-2">
        <span className="w-28 text-[var(--qx-t3)]">Levels</span>
        {LEVELS.map(([level, latencyMs]) => (
          <PingPillView key={level} status={{ level, latencyMs, source: latencyMs === null ? null : 'rtt' }} tooltip={level} />
        ))}
      </div>
      <div className="flex items-center gap-2">
        <span className="w-28 text-[var(--qx-t3)]">Race</span>
        <RaceProgress races={[{ raceId: 'm1.1430', raceStatus: 'OFF', lastUpdated: OFF_AT }]} marketStartTime={START} marketName="2m4f Hcap Hrd" />
        <RaceProgress races={[{ raceId: 'm1.1430', raceStatus: 'OFF', lastUpdated: OFF_AT }]} marketStartTime={START} marketName="Hcap Chase" />
        <RaceProgress races={[{ raceId: 'm1.1430', raceStatus: 'ATTHEPOST' }]} marketStartTime={START} marketName="5f Mdn" />
      </div>
      <div className="flex items-center gap-2">
        <span className="w-28 text-[var(--qx-t3)]">Football</span>
        <SlimFootballScore
          eventName="Arsenal v Chelsea"
          liveScoreData={{ betfair: { status: 'IN_PLAY', inPlayMatchStatus: 'FirstHalf', elapsedRegularTime: 45, elapsedAddedTime: 3, score: { home: { score: 2 }, away: { score: 1 } } } }}
        />
        <SlimFootballScore
          compact
          liveScoreData={{ betfair: { status: 'IN_PLAY', inPlayMatchStatus: 'FirstHalfEnd', elapsedRegularTime: 45, score: { home: { score: 1 }, away: { score: 1 } } } }}
        />
      </div>
    </div>
  );
}
