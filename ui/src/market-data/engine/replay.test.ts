// @vitest-environment node
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { createMarketEngines } from './engines';
import { replayStream } from './replay';

// Nine lines of a recorded tennis match odds stream: the opening image, first prices, first
// trades, a level withdrawn (size 0) and the suspension.
const lines = readFileSync(new URL('./testdata/tennis-match-odds.jsonl', import.meta.url), 'utf8').split('\n');
const MARKET = '1.200806927';
const A = '228749';
const B = '2857977';

describe('replaying a recorded stream', () => {
  const { lines: count, snapshots } = replayStream(createMarketEngines(), lines, [1, 2, 5, 8]);

  it('counts the lines and snapshots at each checkpoint and at the end', () => {
    expect(count).toBe(9);
    expect(Object.keys(snapshots)).toEqual(['1', '2', '5', '8', 'end']);
  });

  it('opens the market from its definition', () => {
    expect(snapshots['1']?.[MARKET]).toEqual({
      status: 'OPEN',
      inplay: false,
      runners: {
        [A]: { ltp: null, tv: null, atb: [], atl: [], trd: [] },
        [B]: { ltp: null, tv: null, atb: [], atl: [], trd: [] },
      },
    });
  });

  it.each([
    ['2', A, { ltp: null, tv: null, atb: [[1.01, 20]], atl: [], trd: [] }],
    ['5', A, { ltp: 9, tv: 1.34, atb: [[9, 0.39], [1.01, 20]], atl: [], trd: [[9, 1.34]] }],
    ['5', B, { ltp: 9, tv: 0.45, atb: [[9, 0.61], [1.01, 20]], atl: [], trd: [[9, 0.45]] }],
    ['8', A, { ltp: 9, tv: 1.34, atb: [[9, 0.39], [1.12, 37.19], [1.05, 1000], [1.01, 226.57]], atl: [], trd: [[9, 1.34]] }],
    ['8', B, { ltp: 9, tv: 0.45, atb: [[9, 0.61], [1.12, 37.19], [1.01, 226.57]], atl: [], trd: [[9, 0.45]] }],
  ])('after %s lines runner %s shows %o', (checkpoint, runner, expected) => {
    expect(snapshots[checkpoint]?.[MARKET]?.runners[runner]).toEqual(expected);
  });

  it('ends suspended', () => {
    expect(snapshots.end?.[MARKET]).toMatchObject({ status: 'SUSPENDED', inplay: false });
  });

  it.each([2, 4, 100])('gives the same snapshots with %i lines per batch', (linesPerBatch) => {
    expect(replayStream(createMarketEngines(), lines, [1, 2, 5, 8], undefined, linesPerBatch).snapshots).toEqual(snapshots);
  });

  it('counts lines that carry no market change, not blank ones', () => {
    expect(replayStream(createMarketEngines(), ['', 'not json', '{"op":"heartbeat"}']).lines).toBe(2);
  });
});
