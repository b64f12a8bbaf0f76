import { describe, expect, it } from 'vitest';
import { redactLogDetail } from './redact';

describe('redactLogDetail', () => {
  it.each([
    ['sessionToken=abc123 ok', 'token=[redacted] ok'],
    ['{"token": "s3cr3t","x":1}', '{token=[redacted],"x":1}'],
    ['{"product":"MyAppKey","n":2}', '{"product":"[redacted]","n":2}'],
    ['key ABCDEFGHIJKLMNOPQRST end', 'key [redacted] end'],
    ['key ABCDEFGHIJKLMNOPQRS end', 'key ABCDEFGHIJKLMNOPQRS end'],
    ['padded abcdefghijklmnopqrstuvwx== tail', 'padded [redacted] tail'],
    ['split ABCDEFGHIJKL\nMNOPQRSTUVWX', 'split ABCDEFGHIJKL\nMNOPQRSTUVWX'],
  ])('%j becomes %j', (input, expected) => {
    expect(redactLogDetail(input)).toBe(expected);
  });

  it('turns any value into text', () => {
    expect(redactLogDetail(42)).toBe('42');
  });
});
