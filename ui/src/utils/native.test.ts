import { afterEach, describe, expect, it, vi } from 'vitest';
import type { KelvarinBridge, NativeEvent } from '../shell';
import { fetch, listenScoped, logConnEvent, parseEventPayload, responseTypes } from '.';

type Handler = (e: NativeEvent) => void;

function stubBridge(label: string, invoke: KelvarinBridge['invoke'] = async () => null) {
  const handlers: Handler[] = [];
  vi.stubGlobal('__KELVARIN__', {
    label,
    invoke,
    listen: (_event: string, handler: Handler) => {
      handlers.push(handler);
      return () => undefined;
    },
  });
  return (target: string | null) => handlers.forEach((h) => h({ event: 'x', payload: 1, target, source: 'main' }));
}

afterEach(() => vi.unstubAllGlobals());

describe('events', () => {
  it('listenScoped hears only emissions addressed to this window', async () => {
    const deliver = stubBridge('1_23:::marketView');
    const seen: (string | null)[] = [];
    await listenScoped('x', (e) => seen.push(e.target));
    [null, 'main', '1_23:::marketView'].forEach(deliver);
    expect(seen).toEqual(['1_23:::marketView']);
  });

  it.each([
    ['{"a":1}', { a: 1 }],
    ['not json', 'not json'],
    [{ a: 1 }, { a: 1 }],
    [null, null],
  ])('parseEventPayload(%j)', (payload, expected) => {
    expect(parseEventPayload({ payload })).toEqual(expected);
  });

  it('logConnEvent swallows a refused call and a missing bridge', async () => {
    stubBridge('main', async () => Promise.reject('not available yet'));
    expect(() => logConnEvent('app-ready', 'x')).not.toThrow();
    vi.unstubAllGlobals();
    expect(() => logConnEvent('app-ready', 'x')).not.toThrow();
  });
});

describe('fetch through the HTTP plugin', () => {
  function httpBridge(status: number, body: string | null) {
    const calls: [string, unknown, unknown][] = [];
    stubBridge('main', async (cmd, args, options) => {
      calls.push([cmd, args, options]);
      if (cmd === 'plugin:http|fetch') return 7;
      if (cmd === 'plugin:http|fetch_send') return { status, headers: [['content-type', 'application/json']] };
      if (body === null) throw 'body gone';
      return new TextEncoder().encode(body).buffer;
    });
    return calls;
  }

  it('sends the config and a JSON body, and parses a JSON answer', async () => {
    const calls = httpBridge(200, '{"ok":true}');
    const result = await fetch('https://api.betfair.com/x', { method: 'POST', headers: { A: 'b' }, body: { q: 1 } });
    expect(result).toEqual({ ok: true, status: 200, data: { ok: true }, headers: { 'content-type': 'application/json' } });
    expect(calls[0]).toEqual([
      'plugin:http|fetch',
      { clientConfig: { method: 'POST', url: 'https://api.betfair.com/x', headers: [['A', 'b']] } },
      { body: '{"q":1}' },
    ]);
    expect(calls.slice(1).map(([cmd, args]) => [cmd, args])).toEqual([
      ['plugin:http|fetch_send', { rid: 7 }],
      ['plugin:http|fetch_read_body', { rid: 7 }],
    ]);
  });

  it.each([
    [404, 'plain text', undefined, false, 'plain text'],
    [500, null, undefined, false, null],
    [299, 'AB', responseTypes.Binary, true, new Uint8Array([65, 66])],
  ])('status %s with body %j', async (status, body, responseType, ok, data) => {
    httpBridge(status, body);
    const result = await fetch('https://x', { responseType });
    expect(result?.ok).toBe(ok);
    expect(result?.data).toEqual(data);
  });

  it('an abort while the request is out cancels it in the shell; an aborted signal sends nothing', async () => {
    const calls: string[] = [];
    let answer!: (value: unknown) => void;
    stubBridge('main', async (cmd) => {
      calls.push(cmd);
      if (cmd === 'plugin:http|fetch') return 7;
      if (cmd === 'plugin:http|fetch_send') return new Promise((resolve) => (answer = resolve));
      return new ArrayBuffer(0);
    });
    const controller = new AbortController();
    const pending = fetch('https://x', { signal: controller.signal });
    await vi.waitFor(() => expect(calls).toContain('plugin:http|fetch_send'));
    controller.abort();
    answer({ status: 499, headers: [] });
    await pending;
    expect(calls).toEqual(['plugin:http|fetch', 'plugin:http|fetch_send', 'plugin:http|fetch_cancel', 'plugin:http|fetch_read_body']);
    calls.length = 0;
    await expect(fetch('https://x', { signal: controller.signal })).rejects.toThrow();
    expect(calls).toEqual([]);
  });

  it('answers null for an empty URL without asking the shell', async () => {
    const calls = httpBridge(200, '');
    expect(await fetch('')).toBeNull();
    expect(calls).toEqual([]);
  });
});
