import { describe, expect, it } from 'vitest';
import { buildErrorReport } from './errorReport';

const facts = {
  time: new Date('2026-03-01T12:00:00.000Z'),
  version: '0.4.51',
  osType: 'linux',
  platform: 'linux',
  locale: 'en-GB',
  screen: '#/market',
};

const header = [
  '**Kelvarin — error report**',
  'Time: 2026-03-01T12:00:00.000Z',
  'App version: 0.4.51',
  'OS: linux (linux)',
  'Locale: en-GB',
  'Screen: #/market',
  '',
];

describe('buildErrorReport', () => {
  it('holds every section in order, trimmed', () => {
    const error = Object.assign(new Error('ladder exploded'), { stack: 'Error: ladder exploded\n    at Ladder' });
    expect(buildErrorReport(error, '  opened a race  ', '\n    in Ladder\n    in App\n', facts)).toBe(
      [
        ...header,
        'Error: ladder exploded',
        '',
        'What I was doing:',
        'opened a race',
        '',
        '--- Stack trace ---',
        'Error: ladder exploded\n    at Ladder',
        '',
        '--- Component stack ---',
        'in Ladder\n    in App',
      ].join('\n'),
    );
  });

  it('leaves out a blank note and stacks with nothing to show, and reads bare values', () => {
    const report = buildErrorReport('plain failure', '   ', '  ', { ...facts, platform: '', locale: '', screen: '' });
    expect(report).toBe(
      [...header.slice(0, 3), 'OS: linux', 'Locale: unknown', 'Screen: #/', '', 'Error: plain failure'].join('\n'),
    );
  });

  it('redacts secrets in the message, the note and the stack', () => {
    const error = Object.assign(new Error('failed with sessionToken=abc123'), {
      stack: 'at fetch ssoid QmFzZTY0U2VjcmV0VmFsdWVIZXJl',
    });
    const report = buildErrorReport(error, 'my token: hunter2', '', facts);
    expect(report).toContain('Error: failed with token=[redacted]');
    expect(report).toContain('my token=[redacted]');
    expect(report).toContain('at fetch ssoid [redacted]');
    expect(report).not.toMatch(/abc123|hunter2|QmFzZTY0/);
  });
});
