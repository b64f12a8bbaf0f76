import { describe, expect, it } from 'vitest';
import { keepAliveRequest } from './exchangeRequests';
import { findJurisdiction } from './jurisdictionTable';
import { createKeepAliveRun } from './keepAliveRun';

const BRASIL = findJurisdiction('Brasil')!;
const HEADERS = {
  'X-Application': BRASIL.appKey,
  'X-Authentication': 'tok',
  Accept: 'application/json',
  'Content-Type': 'application/json',
};

function harness(status: number, data: unknown) {
  const steps: unknown[] = [];
  const run = createKeepAliveRun(
    { exchangeToken: 'tok', exchange: BRASIL },
    {
      arm: async (url, headers) => void steps.push(['arm', url, headers]),
      fetch: async (url, options) => {
        steps.push(['post', url, options.method, options.headers]);
        return { status, data, headers: { date: 'Tue, 14 Nov 2023 22:13:20 GMT' } };
      },
      sampleDate: (headers) => void steps.push(['date', headers.date]),
    },
  );
  return { steps, call: () => run({ signal: new AbortController().signal }) };
}

describe('a keep-alive of the session', () => {
  it('arms the native side with the request it then posts, and samples the Date header', async () => {
    const h = harness(200, { token: 'tok', product: BRASIL.appKey, status: 'SUCCESS', error: '' });
    await expect(h.call()).resolves.toMatchObject({ status: 'SUCCESS' });
    expect(h.steps).toEqual([
      ['arm', BRASIL.keepALiveUrl, HEADERS],
      ['post', BRASIL.keepALiveUrl, 'POST', HEADERS],
      ['date', 'Tue, 14 Nov 2023 22:13:20 GMT'],
    ]);
  });

  it.each([
    [200, { status: 'FAIL', error: 'NO_SESSION' }, 'NO_SESSION'],
    [200, { status: 'FAIL' }, 'FAIL'],
    [200, { token: 'tok' }, 'keepAlive malformed response'],
    [200, '<html>', 'keepAlive malformed response'],
    [503, { status: 'SUCCESS' }, 'keepAlive http 503'],
  ])('status %i with %j fails with %s', async (status, data, error) => {
    const h = harness(status, data);
    await expect(h.call()).rejects.toThrow(error);
    expect(h.steps.map((step) => (step as string[])[0])).toEqual(['arm', 'post', 'date']);
  });

  it('a row without a keep-alive URL fails before anything is sent', async () => {
    const steps: unknown[] = [];
    const run = createKeepAliveRun(
      { exchangeToken: 'tok', exchange: { name: 'Old' } },
      { arm: async () => void steps.push('arm'), fetch: async () => null, sampleDate: () => undefined },
    );
    await expect(run({ signal: new AbortController().signal })).rejects.toThrow('keepAlive has no URL');
    expect(steps).toEqual([]);
  });

  it('an error member fails even beside a success status', () => {
    expect(() => keepAliveRequest.parse({ status: 'SUCCESS', error: 'INVALID_SESSION' })).toThrow('INVALID_SESSION');
  });
});
