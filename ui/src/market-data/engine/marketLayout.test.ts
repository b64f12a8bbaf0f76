import { describe, expect, it } from 'vitest';
import { nextMarketRecord } from './marketLayout';

const fields = (entries: Record<string, unknown>) => ({ keys: Object.keys(entries), values: Object.values(entries) });
// The string keys only: a record carries its layout under a symbol.
const plain = (record: object) => Object.fromEntries(Object.entries(record));

describe('market records made over a layout', () => {
  const first = nextMarketRecord({ id: '1.1', status: 'OPEN', runners: [] }, null);
  const second = nextMarketRecord(first, fields({ status: 'SUSPENDED', totalMatched: 5 }));
  const third = nextMarketRecord(second, fields({ totalMatched: 6 }));

  it('writes the fields over the base, keys it lacks at the end, and leaves the base alone', () => {
    expect(plain(second)).toEqual({ id: '1.1', status: 'SUSPENDED', runners: [], totalMatched: 5 });
    expect(Object.keys(second)).toEqual(['id', 'status', 'runners', 'totalMatched']);
    expect(plain(third)).toEqual({ id: '1.1', status: 'SUSPENDED', runners: [], totalMatched: 6 });
    expect(plain(first)).toEqual({ id: '1.1', status: 'OPEN', runners: [] });
  });

  it.each([
    ['an older record', () => first, { id: '1.1', status: 'OPEN', runners: [], inPlay: true }],
    ['a reader’s copy of the newest', () => ({ ...third, status: 'CLOSED' }), { id: '1.1', status: 'CLOSED', runners: [], totalMatched: 6, inPlay: true }],
  ])('makes the next of %s from its own values', (_, base, expected) => {
    expect(plain(nextMarketRecord(base(), fields({ inPlay: true })))).toEqual(expected);
  });

  it('keeps each record’s values while many keys move, one a record', () => {
    let record: Record<string, unknown> = nextMarketRecord({ id: '1.2' }, fields(Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`k${i}`, 0]))));
    const expected: Record<string, unknown> = { ...record };
    for (let round = 1; round <= 3; round++) {
      for (let i = 0; i < 12; i++) {
        record = nextMarketRecord(record, fields({ [`k${i}`]: round }));
        expected[`k${i}`] = round;
        expect(plain(record)).toEqual(plain(expected));
      }
    }
  });
});
