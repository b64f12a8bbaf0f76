import { describe, expect, it } from 'vitest';
import { footballMatchClock, matchTimeText } from './footballScore';
import { distanceOf, findRace, nextRaceDisplay, raceDurationSeconds } from './raceStatus';
import { createStreamStatusTracker, latencyText, statusChanged } from './streamStatus';

describe('the latency pill figure', () => {
  it.each([
    [250, 'ok', { value: '250', unit: 'ms' }],
    [1500, 'slow', { value: '1.5', unit: 's' }],
    [10000, 'bad', { value: '>9', unit: 's' }],
    [300, 'down', null],
  ] as const)('%i ms at %s', (latencyMs, level, text) => expect(latencyText({ level, latencyMs, source: 'rtt' })).toEqual(text));
});

describe('the stream status', () => {
  it('is pending, then down 15 s after mount with no message; a round trip gives ok; silence gives slow then down', () => {
    const tracker = createStreamStatusTracker(0);
    expect(tracker.status(1000).level).toBe('pending');
    expect(tracker.status(15001).level).toBe('down');
    tracker.alive({ rttMs: 120 }, 20000);
    expect(tracker.status(20500)).toEqual({ level: 'ok', latencyMs: 120, source: 'rtt' });
    expect(tracker.status(28000).level).toBe('slow');
    expect(tracker.status(32001).level).toBe('down');
    tracker.reconnecting();
    expect(tracker.status(32002).level).toBe('down');
  });

  it('reads the feed delay from the last publish time of a batch', () => {
    const tracker = createStreamStatusTracker(0);
    tracker.batch('{"op":"mcm","pt":1700000000000}\r\n{"op":"mcm","pt":1700000000100}\r\n', 1700000000300);
    expect(tracker.status(1700000000400)).toEqual({ level: 'ok', latencyMs: 200, source: 'feed' });
  });

  it('changes only for another level or source or 5 ms of latency', () => {
    const base = { level: 'ok', latencyMs: 100, source: 'rtt' } as const;
    expect(statusChanged(base, { ...base, latencyMs: 104 })).toBe(false);
    expect(statusChanged(base, { ...base, latencyMs: 105 })).toBe(true);
    expect(statusChanged(base, { ...base, source: 'feed' })).toBe(true);
  });
});

describe('the stream status on a simulated clock', () => {
  const T0 = 1_800_000_000_000;
  const batchAt = (pt: number) => `{"op":"mcm","clk":"a","pt":${pt},"mc":[]}`;

  it('reads pending for 15 s without data, then down', () => {
    const tracker = createStreamStatusTracker(T0);
    expect(tracker.status(T0 + 15000).level).toBe('pending');
    expect(tracker.status(T0 + 15001)).toEqual({ level: 'down', latencyMs: null, source: null });
  });

  it('grades a batch 300 ms old ok from the feed, and a silence slow after 7.5 s and down after 12 s', () => {
    const tracker = createStreamStatusTracker(T0);
    tracker.batch(batchAt(T0 + 700), T0 + 1000);
    expect(tracker.status(T0 + 1000)).toEqual({ level: 'ok', latencyMs: 300, source: 'feed' });
    expect(tracker.status(T0 + 8500)).toEqual({ level: 'ok', latencyMs: 300, source: 'feed' });
    expect(tracker.status(T0 + 8501)).toEqual({ level: 'slow', latencyMs: 300, source: 'feed' });
    expect(tracker.status(T0 + 13000).level).toBe('slow');
    expect(tracker.status(T0 + 13001)).toEqual({ level: 'down', latencyMs: null, source: null });
  });

  it('takes a steady clock offset of a minute off the feed latency', () => {
    const tracker = createStreamStatusTracker(T0);
    for (let i = 0; i < 20; i += 1) {
      const now = T0 + i * 1000;
      tracker.batch(batchAt(now - 60_000 - (i % 2 ? 150 : 0)), now);
    }
    const status = tracker.status(T0 + 19_500);
    expect(status.level).toBe('ok');
    expect(status.latencyMs).toBeGreaterThanOrEqual(1);
    expect(status.latencyMs).toBeLessThan(400);
  });

  it.each(['stream-alive', 'stream-data'])('stays down after a reconnect until %s', (event) => {
    const tracker = createStreamStatusTracker(T0);
    tracker.alive({ rttMs: 80 }, T0 + 100);
    tracker.reconnecting();
    expect(tracker.status(T0 + 200).level).toBe('down');
    if (event === 'stream-alive') tracker.alive({ sinceLastMsgMs: 0 }, T0 + 300);
    else tracker.batch('{"op":"mcm"}', T0 + 300);
    // The round trip was forgotten with the reconnect.
    expect(tracker.status(T0 + 400).level).toBe('pending');
  });

  it('grades by the round trip over the feed, and keeps a longer dead-after the native side names', () => {
    const tracker = createStreamStatusTracker(T0);
    tracker.batch(batchAt(T0 - 2000), T0);
    tracker.alive({ sinceLastMsgMs: 0, rttMs: 600, deadAfterMs: 20000 }, T0);
    tracker.alive({ sinceLastMsgMs: 0, rttMs: 200, deadAfterMs: 20000 }, T0);
    expect(tracker.status(T0 + 100)).toEqual({ level: 'ok', latencyMs: 400, source: 'rtt' });
    expect(tracker.status(T0 + 15000).level).toBe('slow');
    expect(tracker.status(T0 + 20001).level).toBe('down');
  });
});

describe('the race widget', () => {
  it.each([
    ['2m4f Hcap Hrd', 320],
    ['5f Mdn Stks', 60],
    ['1m Hcap', 104],
    ['4m Chase', 536],
    ['Hcap Chase', 0],
  ])('%s runs %i s', (name, seconds) => expect(raceDurationSeconds(distanceOf(name))).toBe(seconds));

  it('finds the race by the start time in either time base', () => {
    const start = '2030-01-01T14:30:00.000Z';
    const local = new Date(start);
    const localId = `m1.${String(local.getHours()).padStart(2, '0')}${String(local.getMinutes()).padStart(2, '0')}`;
    expect(findRace([{ raceId: 'm1.1430' }], start)?.raceId).toBe('m1.1430');
    expect(findRace([{ raceId: localId }], start)?.raceId).toBe(localId);
  });

  it('keeps its first start through a late pre-race report', () => {
    const off = nextRaceDisplay(null, { raceId: 'r', raceStatus: 'off', lastUpdated: '2030-01-01T14:30:00Z' }, 0);
    const back = nextRaceDisplay(off, { raceId: 'r', raceStatus: 'ATTHEPOST' }, 5);
    const again = nextRaceDisplay(back, { raceId: 'r', raceStatus: 'OFF', lastUpdated: '2030-01-01T14:31:00Z' }, 9);
    expect(back).toBe(off);
    expect(again._startedAtMs).toBe(Date.parse('2030-01-01T14:30:00Z'));
  });
});

describe('the football clock', () => {
  it.each([
    [{ status: 'IN_PLAY', elapsedRegularTime: 45, elapsedAddedTime: 3, inPlayMatchStatus: 'FirstHalf' }, "45+3'"],
    [{ status: 'IN_PLAY', inPlayMatchStatus: 'FirstHalfEnd', elapsedRegularTime: 45 }, 'HT'],
    [{ status: 'COMPLETE' }, 'FT'],
    [{ status: 'IN_PLAY', elapsedRegularTime: 12 }, "12'"],
  ])('%j reads %s', (betfair, text) => expect(matchTimeText(footballMatchClock({ betfair }))).toBe(text));
});
