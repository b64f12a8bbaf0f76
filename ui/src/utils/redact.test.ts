import { describe, expect, it } from 'vitest';
import { redactLogDetail } from './redact';

describe('redactLogDetail', () => {
  it.each([
    ['a run of 19 stays', `id: ${'a1'.repeat(9)}b`, `id: ${'a1'.repeat(9)}b`],
    ['a run of 20 goes', `id: ${'a1'.repeat(10)}`, 'id: [redacted]'],
    ['= around a run goes with it', `id=${'a1'.repeat(10)}`, '[redacted]'],
    ['padding joins the run it ends', `k ${'Q'.repeat(20)}== end`, 'k [redacted] end'],
    ['= does not count towards the 20', `k ${'ab='.repeat(10)}`, `k ${'ab='.repeat(10)}`],
    ['two runs of 12 split by a line break stay', `${'x'.repeat(12)}\n${'y'.repeat(12)}`, `${'x'.repeat(12)}\n${'y'.repeat(12)}`],
    ['a JSON session token', '{"sessionToken": "abc.def", "n":1}', '{token=[redacted], "n":1}'],
    ['a token field of a query', 'url=/x?token=ab/cd&y=1 next', 'url=/x?token=[redacted] next'],
    ['TOKEN in any case', 'Token: q1', 'token=[redacted]'],
    ['the product key', '{"product" : "Kelvarin-App"}', '{"product":"[redacted]"}'],
    ['plain text is untouched', 'reason=session-expired code=401', 'reason=session-expired code=401'],
  ])('%s', (_name, input, expected) => {
    expect(redactLogDetail(input)).toBe(expected);
  });

  it('turns any value into text first', () => {
    expect(redactLogDetail(undefined)).toBe('');
    expect(redactLogDetail(42)).toBe('42');
    expect(redactLogDetail({ token: 'abc' })).toBe('{token=[redacted]}');
  });
});
